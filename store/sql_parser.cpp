// A recursive-descent parser over the tokens of sql_lexer.
#include "sql_parser.h"

#include <cctype>

#include "cp1251.h"
#include "engine_error.h"
#include "sql_lexer.h"
#include "table_name.h"

namespace store::sql {

const char* columnName(Column c) { return c == Column::Lat ? "lat" : "rus"; }

namespace {

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : tokens_(tokenize(text)) {}

    Statement statement() {
        Statement st{};
        st.selects[0] = select(st.first, st.second);
        keyword("UNION");
        Column first2, second2;
        size_t columnsAt = peek().position;
        st.selects[1] = select(first2, second2);
        if (first2 != st.first || second2 != st.second)
            refuse("обе части UNION должны выбирать одни и те же столбцы", columnsAt, "SELECT");
        checkTablePair(st.selects[0].table, st.selects[1].table);
        keyword("ORDER");
        keyword("BY");
        st.orderBy = column();
        if (peek().kind != TokenKind::End) unexpected("конец запроса");
        return st;
    }

  private:
    Select select(Column& first, Column& second) {
        keyword("SELECT");
        const Token& firstToken = peek();
        first = column();
        punctuation(TokenKind::Comma, ",");
        second = column();
        if (first == second)
            refuse("столбцы должны быть разными", firstToken.position, firstToken.text);
        keyword("FROM");
        Select s;
        s.table = tableName();
        if (isKeyword("WHERE")) {
            next();
            s.conditions.push_back(condition());
            while (isKeyword("OR")) {
                next();
                s.conditions.push_back(condition());
            }
        }
        return s;
    }

    Condition condition() {
        Condition c{};
        keyword("UPPER");
        punctuation(TokenKind::LeftParen, "(");
        c.column = column();
        punctuation(TokenKind::RightParen, ")");
        keyword("LIKE");
        c.upperPattern = isKeyword("UPPER");
        if (c.upperPattern) next();
        punctuation(TokenKind::LeftParen, "(");
        if (peek().kind != TokenKind::String) unexpected("строка в кавычках");
        c.pattern = next().text;
        punctuation(TokenKind::RightParen, ")");
        return c;
    }

    Column column() {
        std::string word = peek().kind == TokenKind::Word ? upperAscii(peek().text) : "";
        if (word != "LAT" && word != "RUS") unexpected("столбец lat или rus");
        next();
        return word == "LAT" ? Column::Lat : Column::Rus;
    }

    std::string tableName() {
        const Token& t = peek();
        if (t.kind != TokenKind::Word) unexpected("имя таблицы");
        if (!isBareFileName(t.text))
            refuse("таблица должна лежать в папке данных", t.position, t.text);
        if (t.text.size() <= 4 || upperAscii(t.text.substr(t.text.size() - 4)) != ".DBF")
            refuse("имя таблицы должно оканчиваться на .dbf", t.position, t.text);
        tablePositions_.push_back(t.position);
        return next().text;
    }

    void checkTablePair(const std::string& main, const std::string& extra) {
        std::string stem = main.substr(0, main.size() - 4);
        std::string expected = upperAscii(stem + "x.dbf");
        if (upperAscii(extra) != expected)
            refuse("вторая таблица должна называться " + cp1251::toUtf8(stem) + "x.dbf",
                   tablePositions_.at(1), extra);
    }

    void keyword(const char* word) {
        if (!isKeyword(word)) unexpected(word);
        next();
    }

    void punctuation(TokenKind kind, const char* text) {
        if (peek().kind != kind) unexpected(std::string("\"") + text + "\"");
        next();
    }

    bool isKeyword(const char* word) const {
        return peek().kind == TokenKind::Word && upperAscii(peek().text) == word;
    }

    const Token& peek() const { return tokens_[at_]; }
    const Token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    [[noreturn]] void unexpected(const std::string& expected) const {
        const Token& t = peek();
        std::string found =
            t.kind == TokenKind::End ? "конец запроса" : "\"" + cp1251::toUtf8(t.text) + "\"";
        throw EngineError("Ошибка в запросе: ожидалось " + expected + ", а стоит " + found +
                          " (позиция " + std::to_string(t.position) + ").");
    }

    [[noreturn]] void refuse(const std::string& why, size_t position,
                             const std::string& word) const {
        throw EngineError("Ошибка в запросе: \"" + cp1251::toUtf8(word) + "\" (позиция " +
                          std::to_string(position) + "): " + why + ".");
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    std::vector<size_t> tablePositions_;
};

}  // namespace

Statement parse(std::string_view text) { return Parser(text).statement(); }

}  // namespace store::sql
