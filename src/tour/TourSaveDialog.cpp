/*
 * Answers each save question with one fixed path through a queued call, so that ask() returns
 * before the answer runs.
 */
#include "TourSaveDialog.h"

#include <QMetaObject>

TourSaveDialog::TourSaveDialog(QDir directory, QString fileName)
    : m_directory(std::move(directory))
    , m_fileName(std::move(fileName))
{ }

void TourSaveDialog::ask(const Question& question, Answer answer)
{
    m_offered = question.suggestedName;
    QMetaObject::invokeMethod(
        this, [answer, path = path()] { answer(Result::Chosen, path); }, Qt::QueuedConnection);
}
