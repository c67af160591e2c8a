#pragma once

#include "platform/SaveDialog.h"
#include "platform/SystemOpener.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

// Stands in for the user at the save dialog: records each question and answers it, on the next
// event pass, with `result` and `path`, as a test set them.
class FakeSaveDialog final : public QObject, public SaveDialog
{
public:
    void ask(const Question& question, Answer answer) override
    {
        asked.append(question);
        QMetaObject::invokeMethod(
            this, [answer, r = result, p = path] { answer(r, p); }, Qt::QueuedConnection);
    }

    Result result = Result::Cancelled;
    QString path;
    QList<Question> asked;
};

// Records every file it is asked to open, also when told to fail.
class FakeDocumentOpener final : public DocumentOpener
{
public:
    bool openDocument(const QString& path) override
    {
        opened.append(path);
        return !fail;
    }

    bool fail = false;
    QStringList opened;
};
