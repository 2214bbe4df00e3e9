// Splits a statement text into words, strings and punctuation, remembering where each begins.
// Blanks, tabs and line breaks separate words. A word is a run of any other characters up to one
// of ( ) , " so that a table name such as ruslat.dbf, or a path someone tries, stays one word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace store::sql {

enum class TokenKind { Word, String, LeftParen, RightParen, Comma, End };

struct Token {
    TokenKind kind;
    std::string text;     // the word, or the string's contents without its quotes
    size_t position = 0;  // 1-based character position in the statement text
};

// Throws EngineError for a string that is not closed.
std::vector<Token> tokenize(std::string_view text);

}  // namespace store::sql
