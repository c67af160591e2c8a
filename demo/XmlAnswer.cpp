/*
 * Streams elements into a byte array through a QXmlStreamWriter, which escapes text fields: the
 * constructor opens the root, calls append in order, and finish() comes last.
 */
#include "XmlAnswer.h"

XmlAnswer::XmlAnswer(const char* root)
    : m_writer(&m_bytes)
{
    m_writer.writeStartDocument();
    m_writer.writeStartElement(QLatin1String(root));
}

void XmlAnswer::field(const char* name, const QString& text)
{
    m_writer.writeTextElement(QLatin1String(name), text);
}

void XmlAnswer::html(const char* name, const QString& html)
{
    m_writer.writeStartElement(QLatin1String(name));
    // writeCDATA() splits a "]]>" inside the HTML across two sections.
    m_writer.writeCDATA(html);
    m_writer.writeEndElement();
}

void XmlAnswer::record(const char* name, Fields fields)
{
    begin(name);
    for (const auto& [fieldName, text] : fields)
        field(fieldName, text);
    end();
}

QByteArray XmlAnswer::finish()
{
    m_writer.writeEndDocument();
    return m_bytes;
}
