#pragma once

#include <QtGlobal>

// How much of anything from the feed server or a picture host the app takes on, in one place.
// Each figure says what it was chosen against; a value over a limit is refused (an answer, a
// picture) or cut (a field, a rich text).
namespace ResourceLimits {

// One feed answer, in bytes. The largest answer of the test feeds (a program with its episodes)
// is 4.3 KB and a full page of 20 records stays under 40 KB: 4 MiB is a hundred times the
// largest real answer and still a small part of a phone's memory once parsed.
inline constexpr qint64 answerBytes = 4 * 1024 * 1024;

// Elements open at once in one feed answer. The deepest answer of the feed is four levels
// (root, section, item, field); 64 leaves room and refuses a 100,000-level answer at once.
inline constexpr int nestingDepth = 64;

// Characters of one field a screen lays out (a title, a date, a name, a list's row). A 3 MB title
// cost 113 MiB of text layout, about 38 bytes a character; the longest real title is under 200
// characters, so 4096 costs at most about 150 KiB per label, and a list lays out many. The feed
// reader cuts every field it hands out (FeedRecord::text, FeedRecord::fields) to this, the last
// character kept being "…".
inline constexpr qsizetype fieldTextLength = 4096;

// Characters of one plain text that a screen of its own shows whole and scrolls (the
// notification reader's message). The longest real message is about 8,000 characters; 64 Ki is
// eight times that and lays out, at the same 38 bytes a character, in about 2.4 MiB, for one
// label at a time. The feed reader cuts such a field (FeedRecord::readerText) to this, the last
// character kept being "…".
inline constexpr qsizetype readerTextLength = 64 * 1024;

// Characters of one HTML text (a description, the about page). At the same cost as a field,
// 256 Ki characters lay out in about 10 MiB; the longest real description is a few thousand.
// The feed reader cuts the HTML fields it hands out (FeedRecord::richText) to this, and so does
// FeedHtml::forLabel whatever it is given.
inline constexpr qsizetype richTextLength = 256 * 1024;

// One picture answer, in bytes: a full-width 1500 x 1000 photo is under 1 MB as JPEG.
inline constexpr qint64 pictureAnswerBytes = 16 * 1024 * 1024;

// Pixels of one decoded picture. At 4 bytes a pixel, 4096 x 4096 is 64 MiB, the whole picture
// cache's budget; the widest picture shown fills a 1500-pixel stage. A small file can name far
// more pixels than it holds, so the size is read before anything is decoded.
inline constexpr qint64 decodedPicturePixels = qint64(4096) * 4096;

} // namespace ResourceLimits
