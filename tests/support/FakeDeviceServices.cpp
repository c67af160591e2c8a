#include "FakeDeviceServices.h"

#include <QRegularExpression>

bool FakeEmailCheck::looksLikeAddress(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)"));
    return pattern.match(address).hasMatch();
}
