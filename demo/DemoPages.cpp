/*
 * Builds complete HTML pages as UTF-8 bytes. Both public functions escape their texts, put them
 * into a body and hand it to page(), which adds the head, title and style. Nothing is loaded from
 * outside, as the style is written into the page.
 */
#include "DemoPages.h"

namespace {

// The nth-child rules count on the five bars being the first children of .screen. An element put
// before them would shift their places and delays.
const char* const playerStyle = R"(
html, body { margin: 0; height: 100%; background: #101418; color: #fff;
  font-family: "Noto Sans Arabic", "Noto Naskh Arabic", sans-serif; }
.screen { position: relative; height: 100%; overflow: hidden;
  background: linear-gradient(135deg, #1a499a, #f15524, #1a499a); background-size: 400% 400%;
  animation: drift 6s linear infinite; }
.bar { position: absolute; bottom: 0; width: 12%; background: rgba(255,255,255,0.25);
  animation: pulse 1.2s ease-in-out infinite alternate; }
.bar:nth-child(1) { right: 6%; animation-delay: 0s; }
.bar:nth-child(2) { right: 24%; animation-delay: 0.3s; }
.bar:nth-child(3) { right: 42%; animation-delay: 0.6s; }
.bar:nth-child(4) { right: 60%; animation-delay: 0.9s; }
.bar:nth-child(5) { right: 78%; animation-delay: 1.2s; }
.caption { position: absolute; top: 40%; width: 100%; text-align: center; }
h1 { margin: 0 5%; font-size: 7vw; text-shadow: 0 2px 6px #000; }
.kind { font-size: 4vw; opacity: 0.85; }
.progress { position: absolute; bottom: 0; right: 0; height: 1.5vh; background: #f15524;
  animation: play 20s linear infinite; }
@keyframes drift { from { background-position: 0% 50%; } to { background-position: 100% 50%; } }
@keyframes pulse { from { height: 10%; } to { height: 70%; } }
@keyframes play { from { width: 0; } to { width: 100%; } }
)";

// Takes the title as plain text and escapes it, but inserts the style and body as they are, so
// callers must escape what they put into the body. The arguments go in with one arg() call, so a
// "%2" inside a title is not taken for a placeholder.
QByteArray page(const QString& title, const char* style, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\"><head>"
                          "<meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><style>%2</style></head><body>%3</body></html>\n")
        .arg(title.toHtmlEscaped(), QString::fromUtf8(style), body)
        .toUtf8();
}

} // namespace

namespace DemoPages {

QByteArray player(const QString& title, const QString& kind)
{
    const QString body = QStringLiteral("<div class=\"screen\">"
                                        "<div class=\"bar\"></div><div class=\"bar\"></div>"
                                        "<div class=\"bar\"></div><div class=\"bar\"></div>"
                                        "<div class=\"bar\"></div>"
                                        "<div class=\"caption\"><h1>%1</h1>"
                                        "<div class=\"kind\">%2</div></div>"
                                        "<div class=\"progress\"></div></div>")
                             .arg(title.toHtmlEscaped(), kind.toHtmlEscaped());
    // Passes the unescaped title, since page() escapes it; otherwise "&" would show as "&amp;".
    return page(title, playerStyle, body);
}

// The text is plain, so markup in it shows as written.
QByteArray site(const QString& title, const QString& text)
{
    static const char* const style = "body { font-family: sans-serif; margin: 2em; }";
    const QString body
        = QStringLiteral("<h1>%1</h1><p>%2</p>").arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    return page(title, style, body);
}

} // namespace DemoPages
