#pragma once

#include "theme/ThemePalette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One field of the contact form: a box that holds an input and a label, and the underline below
// it. While the field is not being edited the label stands in the input's place and shows what
// was typed or the placeholder; the underline shows whether the field passed the last check.
class ContactField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fields belong to the contact form")

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString label READ label NOTIFY shownChanged)
    Q_PROPERTY(bool inputShown READ isInputShown NOTIFY shownChanged)
    Q_PROPERTY(bool showingPlaceholder READ isShowingPlaceholder NOTIFY shownChanged)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QColor lineColor READ lineColor NOTIFY validChanged)

public:
    ContactField(const QString& placeholder, QObject* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString label() const { return m_label; }
    bool isInputShown() const { return m_inputShown; }
    bool isShowingPlaceholder() const { return m_showingPlaceholder; }
    QString placeholder() const { return m_placeholder; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    QColor lineColor() const
    {
        return m_valid ? ThemePalette::fieldText : ThemePalette::fieldError;
    }

    // Empty, or nothing but white space.
    bool isBlank() const { return m_text.trimmed().isEmpty(); }

    // A tap on the box: a shown input gives way to the label, which takes the text as it is (also
    // when empty); otherwise the input takes the label's place, with the keyboard focus when
    // `focus` is true.
    void boxTapped(bool focus);
    // The input has lost the keyboard focus: the label shows the text, or the placeholder when
    // the text is empty.
    void focusLost();
    // Empties the input and shows the placeholder; the underline keeps its colour.
    void clear();

signals:
    void textChanged();
    void shownChanged();
    void validChanged();
    // Asks the view to give the input the keyboard focus.
    void focusRequested();

private:
    void show(bool input, const QString& label, bool placeholder = false);

    QString m_placeholder;
    QString m_text;
    QString m_label;
    bool m_inputShown = false;
    bool m_showingPlaceholder = true;
    bool m_valid = true;
};
