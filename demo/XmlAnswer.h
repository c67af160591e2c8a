#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <initializer_list>
#include <utility>

// Builds one XML answer document in UTF-8. Elements are opened and closed in order; finish()
// closes whatever is still open and returns the bytes.
class XmlAnswer
{
public:
    using Fields = std::initializer_list<std::pair<const char*, QString>>;

    explicit XmlAnswer(const char* root);

    void begin(const char* name) { m_writer.writeStartElement(QLatin1String(name)); }
    void end() { m_writer.writeEndElement(); }

    void field(const char* name, const QString& text);
    // HTML goes into a CDATA section, as the channel's content system stores it.
    void html(const char* name, const QString& html);
    // One element holding a text child per field: <name><A>..</A><B>..</B></name>.
    void record(const char* name, Fields fields);

    QByteArray finish();

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};
