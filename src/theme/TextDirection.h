#pragma once

#include <QString>
#include <Qt>

// The direction a line of plain text reads in, as a reader expects it in this right-to-left app.
namespace TextDirection {

// That of the line's first strong letter (Arabic or Hebrew: right to left; Latin and the like:
// left to right), passing over tag-like text at its start ("<b>", markup of the feed shown as
// written), whose Latin letters say nothing of the line; right to left when it has no strong
// letter, as the app reads.
Qt::LayoutDirection of(const QString& line);

// `line` as a plain-text label should hold it to read in of(line): a label takes the direction
// of the first strong letter it finds, markup included, and left to right without one, so where
// that differs a mark of the right direction goes in front (U+200F or U+200E); elsewhere the
// line is left as it is.
QString marked(const QString& line);

} // namespace TextDirection
