#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <utility>

// Form fields in the order given. Values are sent as text: numbers as their decimal text,
// booleans as "true" and "false".
using FormFields = QList<std::pair<QString, QVariant>>;

// How the app's requests carry their fields, in a form body or in a query: the feed client, the
// analytics and the share pages all send them this way, so that every value reaches the server
// byte for byte, whatever it holds (Arabic, spaces, '+', '&', '=').
namespace FormEncoding {

// The text a value is sent as.
QString fieldText(const QVariant& value);

// Each name and value percent-encoded as UTF-8, every byte outside the unreserved set escaped
// ('+' too, which servers read as a space), pairs joined by "&".
QByteArray encode(const FormFields& fields);

// `address` with its query replaced by the encoded fields; unchanged when there are none.
QUrl withQuery(const QUrl& address, const FormFields& fields);

} // namespace FormEncoding
