/*
 * Keeps a form field's text, validity and display state, each with its own change signal. Input
 * visibility, label and placeholder flag change together through show(), which stays silent when
 * nothing differs.
 */
#include "ContactField.h"

ContactField::ContactField(const QString& placeholder, QObject* parent)
    : QObject(parent)
    , m_placeholder(placeholder)
    , m_label(placeholder)
{ }

void ContactField::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void ContactField::setValid(bool valid)
{
    if (m_valid == valid)
        return;
    m_valid = valid;
    emit validChanged();
}

void ContactField::boxTapped(bool focus)
{
    if (m_inputShown) {
        show(false, m_text);
        return;
    }
    // The label and its flag are passed on unchanged, since only the input's visibility switches.
    show(true, m_label, m_showingPlaceholder);
    if (focus)
        emit focusRequested();
}

void ContactField::focusLost()
{
    // Only truly empty text brings the placeholder back; a single space stays as the label.
    show(false, m_text.isEmpty() ? m_placeholder : m_text, m_text.isEmpty());
}

void ContactField::clear()
{
    setText(QString());
    show(m_inputShown, m_placeholder, true);
}

void ContactField::show(bool input, const QString& label, bool placeholder)
{
    if (m_inputShown == input && m_label == label && m_showingPlaceholder == placeholder)
        return;
    m_inputShown = input;
    m_label = label;
    m_showingPlaceholder = placeholder;
    emit shownChanged();
}
