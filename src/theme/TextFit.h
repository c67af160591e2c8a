#pragma once

#include <QFont>
#include <QString>

// Texts cut to the room a label gives them, for the cases Qt Quick's own eliding gets wrong.
namespace TextFit {

// `text` as a label `width` pixels wide in `font` shows it wrapped at word boundaries in at most
// `lines` lines: whole when it fits, else its last line cut to end in "…" within the width.
// Qt Quick 6.4 cuts a right-to-left text at its maximumLineCount without the "…"; a label given
// this text shows it in its own lines.
QString elidedLines(const QString& text, const QFont& font, double width, int lines);

} // namespace TextFit
