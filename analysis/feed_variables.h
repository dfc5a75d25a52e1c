#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvex {

// A value declared by a line such as "VAR $FAST_FEED = 2000". The interpreter receives only the
// name; the value is read from the line as the editor shows it.
struct VariableDeclaration {
    int line = 0;      // 1-based
    std::string name;  // upper-cased, blanks and "VAR" taken out, as the interpreter gets it
    double value = 0;
};

// The variable declarations of a program, which give feeds written as "F$NAME" their rate.
class FeedVariables {
  public:
    FeedVariables() = default;

    // Reads every line holding "VAR" (in any case) with a number after its "=". `editorText`
    // is the program as the editor shows it: line k is block k.
    static FeedVariables Read(std::string_view editorText);

    // Read a piece at a time (below).
    class Reader;

    // The rate a feed's value text (kNcFeed::valueText: "$FAST_FEED", or "$FAST_FEEDX5." when
    // more words follow it) stands for at `line`: the value of the latest declaration above
    // that line with the longest name the text begins with, a leading "$" ignored on both
    // sides. nullopt for a text without "$", an undeclared name, or a value that is no usable
    // rate (not above 0, or out of range).
    std::optional<double> RateOf(std::string_view feedText, int line) const;

    // How many declarations lie above `line`; RateOf changes only where this does.
    int CountAbove(int line) const;

    const std::vector<VariableDeclaration>& Declarations() const { return declarations_; }

  private:
    std::vector<VariableDeclaration> declarations_;  // in line order
};

// FeedVariables::Read a piece at a time, for a caller that must stay responsive: Continue until
// it returns false, then Take. The text must stay as it is until then.
class FeedVariables::Reader {
  public:
    explicit Reader(std::string_view editorText) : text_(editorText) {}

    // Reads on through about `bytes` more of the text; false once it is all read.
    bool Continue(std::size_t bytes);
    FeedVariables Take() { return std::move(read_); }

  private:
    std::string_view text_;
    std::size_t next_ = 0;  // where the search for the next "VAR" goes on
    int line_ = 1;
    std::size_t counted_ = 0;  // line feeds before this position are counted in line_
    FeedVariables read_;
};

}  // namespace tolvex
