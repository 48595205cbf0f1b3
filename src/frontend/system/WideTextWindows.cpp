/*
 * Converts text between UTF-8 and UTF-16 through the Windows API, and turns a system error code
 * into one line of UTF-8. Both conversions call the API twice with the same text and flags, first
 * without a buffer to learn the length and then to fill a string of that length.
 */
#include "frontend/system/WideText.h"

#include <windows.h>

namespace ttt3d::frontend {

std::wstring wideText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string narrowText(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

bool exactNarrowText(std::wstring_view text, std::string& narrow) {
    const int size = static_cast<int>(text.size());
    // With WC_ERR_INVALID_CHARS the measuring call returns 0 for a lone surrogate, which the call
    // without the flag in narrowText would replace. Empty text is tested first, as a length of 0
    // makes the call fail too.
    const bool exact =
        text.empty() || WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size,
                                            nullptr, 0, nullptr, nullptr) > 0;
    narrow = narrowText(text);
    return exact;
}

std::string systemErrorText(unsigned long code) {
    wchar_t* message = nullptr;
    // The system allocates the message, so LocalFree must follow once it is copied. Inserts such
    // as %1 stay as they stand, as no arguments are given for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text = length != 0 ? narrowText(std::wstring_view(message, length))
                                   : "system error " + std::to_string(code);
    LocalFree(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

} // namespace ttt3d::frontend
