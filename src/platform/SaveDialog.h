#pragma once

#include <QString>
#include <functional>

// The desktop's dialog that asks the user where to save a file. The app writes the file itself,
// at the path the answer names, and nowhere else.
class SaveDialog
{
public:
    virtual ~SaveDialog() = default;

    struct Question
    {
        // The dialog's title.
        QString title;
        // The file name offered (no folder).
        QString suggestedName;
        // The kind of file, as the dialog's filter shows it ("تقويم"), and its name pattern.
        QString filterName;
        QString filterPattern;
    };

    enum class Result {
        // `path` is the local file the user chose.
        Chosen,
        // The user closed the dialog without a choice.
        Cancelled,
        // This desktop has no such dialog, or it failed: nobody was asked.
        Unavailable,
    };
    using Answer = std::function<void(Result result, const QString& path)>;

    // Shows the dialog. `answer` is called exactly once, later (never inside this call), on the
    // thread of the call, and never once the dialog service has gone.
    virtual void ask(const Question& question, Answer answer) = 0;
};
