#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

// The fields of an application/x-www-form-urlencoded body or of a URL query. '+' stands for a
// space and %XX for one byte; the bytes are read as UTF-8, so "%2B" is a plus sign and "+" a space.
// A field given twice keeps its first value; a field without '=' has an empty value.
class FormFields
{
public:
    static FormFields parse(QByteArrayView encoded);

    bool contains(const QString& name) const { return m_values.contains(name); }
    // Empty when the field is missing.
    QString value(const QString& name) const { return m_values.value(name); }
    // The field read as a decimal whole number, or `fallback` when it is missing or not one.
    int number(const QString& name, int fallback) const;

private:
    QHash<QString, QString> m_values;
};
