#pragma once

class QUrl;

// What may leave the app. Addresses come from the feed (banner links, the provider's playable
// address, share texts), so every one is checked before the system or a web view sees it; an
// address refused here is dropped without a word to the user.
namespace AddressPolicy {

// The longest address handed on, in its encoded form.
constexpr int maxLength = 4096;

// The system opener takes web pages ("http", "https"), "tel:" and "mailto:" addresses and the
// WhatsApp share address ("whatsapp://send?text=...").
bool mayOpenOutside(const QUrl& address);

// A web view shows only web pages: "http" and "https".
bool mayShowInWebView(const QUrl& address);

} // namespace AddressPolicy
