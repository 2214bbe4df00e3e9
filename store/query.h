// The statement object: a statement text kept as lines, and, once opened, a cursor over its result.
// Setting the text splits it at CR, LF and CR LF; the engine receives every line followed by CR LF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result_set.h"

namespace store {

class Query {
  public:
    // Told before and after the result is replaced (opened, closed, or a failed opening), so that a
    // view of the rows can follow. Moves of the current row are not told.
    class Observer {
      public:
        virtual void resultAboutToBeReset() = 0;
        virtual void resultReset() = 0;

      protected:
        ~Observer() = default;
    };

    // Tables named by statements are files of this folder.
    explicit Query(std::filesystem::path folder);

    // One observer at most; nullptr ends the telling.
    void setObserver(Observer* observer) { observer_ = observer; }

    void setText(std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;  // every line followed by CR LF

    // Runs the text. On failure the query stays closed and the engine's error is thrown.
    void open();
    // Opens the query on the result of its text run beforehand (at start-up, on another thread,
    // through sql::execute), as open() would have made it.
    void open(ResultSet result);
    void close();
    bool isOpen() const { return result_.has_value(); }

    // Rows of the whole result, known at once. Throws when the query is closed.
    size_t recordCount() const;

    void first();
    void last();
    void next();   // on the last row stays there and sets the at-end state
    void prior();  // on the first row stays there and sets the at-beginning state
    void moveTo(size_t row);
    bool atBeginning() const { return bof_; }
    bool atEnd() const { return eof_; }
    size_t currentRow() const { return row_; }

    // Text of a column of the current row, the name in any letter case; empty for an empty result.
    // Throws for a column the result does not have.
    std::string fieldText(std::string_view column) const;
    std::optional<size_t> columnIndex(std::string_view column) const;

    // The open result, for views that show it. Throws when closed.
    const ResultSet& result() const;

  private:
    void requireOpen() const;
    // Runs change, which replaces the result, between the observer's two notices; a failure leaves
    // the query closed.
    template <class Change>
    void replaceResult(Change change);

    std::filesystem::path folder_;
    std::vector<std::string> lines_;
    std::optional<ResultSet> result_;
    Observer* observer_ = nullptr;
    size_t row_ = 0;
    bool bof_ = true;
    bool eof_ = true;
};

// The lines of a text split at CR, LF and CR LF; a final line break makes no empty last line.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace store
