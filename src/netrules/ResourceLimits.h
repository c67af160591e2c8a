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

// Attributes on one element of a feed answer. The feed's answers carry none; Qt's XML reader
// checks an element's attributes against each other, so 200,000 of them (1.8 MB) kept it busy a
// minute. Counted on the bytes, before the reader sees them.
inline constexpr int attributesPerElement = 32;

// Element names in one feed answer. The richest answer uses about 40 names, and the reader
// looks a new name up among those it has seen: 512 leaves room and keeps that look-up short.
inline constexpr int elementNames = 512;

// Elements directly inside one element of a feed answer: the records of a list, or the fields
// of a record (about 30 at most). A screen shows a page of 10 records and asks for the next;
// 100 is ten pages. A home answer of one record repeated to the answer cap (some 20,000) cost
// 1,554 MB and over 20 s of the GUI thread, since the home makes a slide and a row for every
// record at once: 50 in each of its lists still held the GUI thread 43 to 144 ms, so it takes
// 20 (its slider pages by seven bullets, its blocks show a handful of programs). The country
// lists take 300: there are about 250 countries; a day of the schedule 200, a program every
// seven minutes.
inline constexpr int answerRecords = 100;
inline constexpr int homeRecords = 20;
inline constexpr int countryRecords = 300;
inline constexpr int dayRecords = 200;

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

// Elements open at once in one HTML text as the label gets it. Rich text lays out what is
// nested in it recursively, on the GUI thread; real descriptions nest a few levels (a list in
// a paragraph in a cell), so 32 is room to spare. An element opened past it loses its tags and
// keeps its text.
inline constexpr int richTextNesting = 32;

// Tables inside tables in one HTML text. Rich text lays out each nested table about twice over
// for each table around it: 18 levels (594 bytes) took over 95 s, 25 never finished. At 4
// levels a text stays within a few milliseconds; a table nested deeper loses its table tags (its
// cells' text flows on in the cell around it).
inline constexpr int richTextTableNesting = 4;

// Rows and cells of the tables in one HTML text, all tables together. Each costs its layout
// (about 35 us): one row of 26,214 cells, within the rich-text length, took 915 ms, and 7,824
// tables four deep 700 ms. Past 512 a row or cell loses its tags and keeps its text, and a table
// that begins then is no table: at most about 20 ms of tables in one text.
inline constexpr int richTextTableCells = 512;

// Pictures in one HTML text. Each is decoded at the width it is shown (at most the label's),
// and a long description carries a handful; past 16 the rest are dropped, so that a text of
// many pictures costs no more than 16 full-width ones.
inline constexpr int richTextPictures = 16;

// One picture answer, in bytes: a full-width 1500 x 1000 photo is under 1 MB as JPEG.
inline constexpr qint64 pictureAnswerBytes = 16 * 1024 * 1024;

// Pixels of one decoded picture. At 4 bytes a pixel, 4096 x 4096 is 64 MiB, the whole picture
// cache's budget; the widest picture shown fills a 1500-pixel stage. A small file can name far
// more pixels than it holds, so the size is read before anything is decoded.
inline constexpr qint64 decodedPicturePixels = qint64(4096) * 4096;

// One kept answer (the last good answer of a read-only request, shown when the network is gone),
// in bytes, body and header together. A full page of 20 records stays under 40 KB and the
// largest test answer is 4.3 KB: 512 KiB keeps any real answer and refuses a planted giant before
// it is read.
inline constexpr qint64 keptAnswerBytes = 512 * 1024;

// Kept answers at once. A tour of every screen keeps about 20 (one per request of a first load);
// a user who opens a hundred programs' details and episodes in a week stays under 256, and the
// oldest go first beyond it.
inline constexpr int keptAnswers = 256;

// All kept answers together, in bytes: 256 entries of a typical 10 KB answer are 2.5 MiB; 8 MiB
// leaves room for large pages and is a small part of a user's cache folder. The oldest go first
// beyond it.
inline constexpr qint64 keptAnswersBytes = 8 * 1024 * 1024;

} // namespace ResourceLimits
