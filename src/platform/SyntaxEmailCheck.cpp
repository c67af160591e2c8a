/*
 * Checks the form of an e-mail address by splitting it into ever smaller pieces. isValidAddress()
 * cuts the text at its single "@" and hands one half to isLocalPart(), the other to isDomain().
 * Both split their half at the dots and test the pieces, stopping at the first that breaks a rule.
 */
#include "SyntaxEmailCheck.h"

#include <QStringList>

namespace {

constexpr qsizetype maxLocalLength = 64;
constexpr qsizetype maxDomainLength = 253;
constexpr qsizetype maxLabelLength = 63;

bool isLocalChar(QChar c)
{
    return c.isLetterOrNumber() || QStringView(u"!#$%&'*+/=?^_`{|}~-").contains(c);
}

bool isLocalPart(QStringView local)
{
    if (local.isEmpty() || local.size() > maxLocalLength)
        return false;
    // split() keeps empty pieces, so a leading, trailing or doubled dot ("a..b") shows up as an
    // empty run.
    for (QStringView run : local.split(u'.')) {
        if (run.isEmpty())
            return false;
        for (QChar c : run) {
            if (!isLocalChar(c))
                return false;
        }
    }
    return true;
}

bool isLabel(QStringView label)
{
    // The emptiness test comes first because front() and back() need a character.
    if (label.isEmpty() || label.size() > maxLabelLength || label.front() == u'-'
        || label.back() == u'-')
        return false;
    for (QChar c : label) {
        if (!c.isLetterOrNumber() && c != u'-')
            return false;
    }
    return true;
}

bool isDomain(QStringView domain)
{
    if (domain.size() > maxDomainLength)
        return false;
    const QList<QStringView> labels = domain.split(u'.');
    if (labels.size() < 2)
        return false;
    for (QStringView label : labels) {
        if (!isLabel(label))
            return false;
    }
    bool allDigits = true;
    for (QChar c : labels.back())
        allDigits = allDigits && c.isDigit();
    return !allDigits;
}

} // namespace

bool SyntaxEmailCheck::isValidAddress(const QString& address) const
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0 || address.indexOf(u'@', at + 1) >= 0)
        return false;
    const QStringView whole(address);
    return isLocalPart(whole.left(at)) && isDomain(whole.mid(at + 1));
}
