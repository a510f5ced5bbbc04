/*
 * Reads the library paths out of Steam's KeyValues text in one pass. The Tokenizer cuts the text
 * into strings and braces, and SteamLibraryFolders pairs the strings into keys and values while a
 * stack of block names tells which block it is in. Damage or a reached limit ends the loop, and
 * the libraries collected up to then are returned.
 */
#include "discovery/SteamLibraryFolders.h"

#include "conversion/TextScanning.h"

#include <algorithm>
#include <optional>

namespace quillmere::discovery {

namespace {

// An empty text is refused explicitly, since all_of is true for an empty range.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Token {
    enum Kind { kString, kOpen, kClose, kEnd } kind;
    std::string text;
    bool tooLong = false;
};

// KeyValues text: quoted or bare strings, braces, // comments, and [$CONDITION] marks after a
// value, which are skipped.
class Tokenizer {
  public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // Skipped parts (blanks, comments, conditions) go round the loop again, so they yield no token
    // and do not count towards kMaxKeyValuesTokens. At the end of the text each further call gives
    // kEnd.
    Token Next() {
        for (;;) {
            SkipBlanks();
            if (pos_ >= text_.size())
                return {Token::kEnd, {}};
            const char c = text_[pos_];
            if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end;
                continue;
            }
            if (c == '[') { // a condition such as [$WIN32]
                const std::size_t end = text_.find(']', pos_);
                // A condition that is never closed swallows the rest of the text, which then reads
                // as its end.
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
                continue;
            }
            if (c == '{') {
                ++pos_;
                return {Token::kOpen, {}};
            }
            if (c == '}') {
                ++pos_;
                return {Token::kClose, {}};
            }
            return c == '"' ? Quoted() : Bare();
        }
    }

  private:
    void SkipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' ||
                text_[pos_] == '\n' || text_[pos_] == '\0'))
            ++pos_;
    }

    // Characters past the limit are dropped but the caller still moves on through the string, so
    // the next token starts in the right place and memory stays bounded.
    void Append(Token& token, char c) {
        if (token.text.size() < kMaxKeyValuesString)
            token.text.push_back(c);
        else
            token.tooLong = true;
    }

    Token Quoted() {
        Token token{Token::kString, {}};
        ++pos_; // the opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            // An escaped character is taken as a pair, so an escaped quote does not end the
            // string: D:\\Games in the file gives D:\Games. An unknown escape gives the character
            // itself.
            if (c == '\\' && pos_ < text_.size()) {
                const char escaped = text_[pos_++];
                c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            Append(token, c);
        }
        // Without a closing quote this leaves pos_ one past the size, so position checks must
        // compare with < or >=, not with equality.
        ++pos_; // the closing quote, or past the end
        return token;
    }

    // Next calls this only on a character that does not stop the loop, so at least one is consumed
    // and the tokenizer cannot stand still.
    Token Bare() {
        Token token{Token::kString, {}};
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '{' ||
                c == '}' || c == '\0')
                break;
            Append(token, c);
            ++pos_;
        }
        return token;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<std::string> SteamLibraryFolders(std::string_view vdfText) {
    std::vector<std::string> libraries;
    const auto add = [&libraries](const Token& value) {
        if (value.tooLong || value.text.empty() || libraries.size() >= kMaxSteamLibraries)
            return;
        if (std::find(libraries.begin(), libraries.end(), value.text) == libraries.end())
            libraries.push_back(value.text);
    };

    Tokenizer tokens(vdfText);
    // The keys of the open blocks, outermost first.
    std::vector<std::string> keys;
    std::size_t count = 0;
    // The string waiting for its value. It is empty at the start of a block and after each pair or
    // brace, and that is how a string is known to be a key or a value.
    std::optional<Token> key;
    for (Token token = tokens.Next(); token.kind != Token::kEnd && ++count <= kMaxKeyValuesTokens;
         token = tokens.Next()) {
        if (token.kind == Token::kClose) {
            if (keys.empty())
                break; // more closed than opened: damage
            keys.pop_back();
            key.reset();
            continue;
        }
        if (token.kind == Token::kOpen) {
            if (!key || keys.size() >= kMaxKeyValuesDepth)
                break; // a block without a key, or nested too deep
            keys.push_back(key->text);
            key.reset();
            continue;
        }
        if (!key) {
            key = std::move(token);
            continue;
        }
        // A key and its value.
        const bool inRoot =
            keys.size() == 1 && conversion::EqualsIgnoringAsciiCase(keys[0], "libraryfolders");
        // The exact depth matters: in "libraryfolders" { "1" { "apps" { "220" "5" } } } the key
        // 220 is all digits, but three blocks are open, so its value is not taken for a path.
        const bool inLibrary = keys.size() == 2 &&
                               conversion::EqualsIgnoringAsciiCase(keys[0], "libraryfolders") &&
                               IsDigits(keys[1]);
        // The older form, "1" "D:\\SteamLibrary", or the newer one,
        // "1" { "path" "/mnt/games/SteamLibrary" ... }.
        if ((inRoot && IsDigits(key->text)) ||
            (inLibrary && conversion::EqualsIgnoringAsciiCase(key->text, "path")))
            add(token);
        key.reset();
    }
    return libraries;
}

} // namespace quillmere::discovery
