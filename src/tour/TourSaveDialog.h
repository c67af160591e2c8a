#pragma once

#include "platform/SaveDialog.h"

#include <QDir>
#include <QObject>

// The user of a tour at the save dialog: every question is answered with the file `fileName` in
// the tour's folder, beside its pictures, where the tour then reads what was saved.
class TourSaveDialog final : public QObject, public SaveDialog
{
public:
    TourSaveDialog(QDir directory, QString fileName);

    void ask(const Question& question, Answer answer) override;
    QString path() const { return m_directory.filePath(m_fileName); }
    // The name the app offered in the last question.
    QString offeredName() const { return m_offered; }

private:
    QDir m_directory;
    QString m_fileName;
    QString m_offered;
};
