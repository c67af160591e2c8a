// The clean-up and width rewrite of HTML descriptions. The first bytes choose the picture rule
// and the label's size; the rest is the description. Beyond not crashing, what comes out must
// hold no markup that fetches or runs anything: every tag is one the clean-up writes, and every
// picture is named through the picture cache.

#include "FuzzSupport.h"
#include "feeds/FeedHtml.h"

#include <QUrl>

namespace {

struct OutputTag
{
    QString name;
    bool closing = false;
    bool selfClosing = false;
    QList<std::pair<QString, QString>> attributes;
};

// Reads a tag the clean-up wrote at `at`: "<name( key=\"value\")*( /)?>" or "</name>", values
// escaped. `end` is the position after its ">".
OutputTag readOutputTag(const QString& out, qsizetype at, qsizetype& end)
{
    OutputTag tag;
    qsizetype i = at + 1;
    if (i < out.size() && out[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < out.size() && out[i] != u' ' && out[i] != u'>')
        ++i;
    tag.name = out.sliced(nameStart, i - nameStart);
    Fuzz::check(!tag.name.isEmpty(), "a tag has a name");
    while (true) {
        Fuzz::check(i < out.size(), "every tag is closed");
        if (out[i] == u'>')
            break;
        if (out.sliced(i).startsWith(QLatin1String(" />"))) {
            tag.selfClosing = true;
            i += 2;
            break;
        }
        Fuzz::check(out[i] == u' ', "attributes are spaced");
        const qsizetype eq = out.indexOf(QLatin1String("=\""), i);
        Fuzz::check(eq > i + 1, "an attribute has a name and a quoted value");
        const qsizetype quote = out.indexOf(u'"', eq + 2);
        Fuzz::check(quote >= 0, "an attribute value is closed");
        tag.attributes.append(
            { out.sliced(i + 1, eq - i - 1).toLower(), out.sliced(eq + 2, quote - eq - 2) });
        i = quote + 1;
    }
    end = i + 1;
    return tag;
}

// The tags of the clean-up's own output, where a "<" of the text is always escaped. Every element
// it opens it closes, in order; no more than 32 are open inside its own block, no table is
// inside more than three others, and no more than 16 pictures are shown.
void checkTags(const QString& out)
{
    static const QStringList empty { "br", "hr", "img", "wbr", "col", "area", "basefont", "track",
        "keygen" };
    QStringList open;
    int tables = 0;
    int pictures = 0;
    static const QStringList dropped { "script", "iframe", "object", "embed", "link", "base",
        "meta", "frame", "frameset", "applet", "svg", "math", "video", "audio", "source", "form",
        "input", "picture", "textarea", "xmp" };
    qsizetype end = 0;
    for (qsizetype at = out.indexOf(u'<'); at >= 0; at = out.indexOf(u'<', end)) {
        const OutputTag tag = readOutputTag(out, at, end);
        Fuzz::check(!dropped.contains(tag.name.toLower()), "no element that loads or runs");
        if (tag.name == QLatin1String("style")) {
            // A style sheet holds no elements and is laid out as nothing: it nests nothing.
        } else if (tag.closing) {
            Fuzz::check(!open.isEmpty() && open.last() == tag.name, "elements close in order");
            tables -= tag.name == QLatin1String("table") ? 1 : 0;
            open.removeLast();
        } else if (!tag.selfClosing && !empty.contains(tag.name)) {
            open.append(tag.name);
            Fuzz::check(open.size() <= 33, "no more than 32 elements open in the text");
            tables += tag.name == QLatin1String("table") ? 1 : 0;
            Fuzz::check(tables <= 4, "tables nest no more than four deep");
        }
        pictures += tag.name == QLatin1String("img") ? 1 : 0;
        Fuzz::check(pictures <= 16, "no more than 16 pictures");
        for (const auto& [key, value] : tag.attributes) {
            Fuzz::check(key != QLatin1String("background"), "no background attribute");
            Fuzz::check(!key.startsWith(QLatin1String("on")), "no event handler");
            Fuzz::check(!value.contains(u'<') && !value.contains(u'>'), "values are escaped");
            if (key == QLatin1String("src")) {
                Fuzz::check(tag.name == QLatin1String("img"), "only a picture has a source");
                Fuzz::check(value.startsWith(QLatin1String("image://")),
                    "a picture comes through the picture cache");
            }
            if (key == QLatin1String("style")) {
                const QString css = value.toLower();
                Fuzz::check(!css.contains(QLatin1String("url")) && !css.contains(u'\\'),
                    "a style attribute fetches nothing");
            }
        }
        if (tag.name == QLatin1String("style") && !tag.closing) {
            const qsizetype close = out.indexOf(QLatin1String("</style>"), end);
            Fuzz::check(close >= end, "a kept style sheet is closed");
            const QString css = out.sliced(end, close - end).toLower();
            Fuzz::check(!css.contains(QLatin1String("url")) && !css.contains(u'\\')
                    && !css.contains(QLatin1String("@import")),
                "a kept style sheet fetches nothing");
            end = close;
        }
    }
    Fuzz::check(open.isEmpty(), "every element is closed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const auto widths
        = data[0] & 1 ? FeedHtml::PictureWidths::KeepWidths : FeedHtml::PictureWidths::FitLabel;
    const double labelWidth = (data[1] & 0x80) ? -1.0 : data[1] * 4.0;
    const double viewHeight = data[2] * 5.0;
    static const FeedHtml html(QList<QUrl> { QUrl(QStringLiteral("http://127.0.0.1:40823")),
        QUrl(QStringLiteral("https://images.example.com/Images/")) });
    const QString description = QString::fromUtf8(Fuzz::bytes(data + 3, size - 3));
    const QString out = html.forLabel(description,
        QStringLiteral("http://127.0.0.1:40823/uploadImages/ProgramsImages/"), labelWidth,
        viewHeight, widths);
    checkTags(out);
    return 0;
}
