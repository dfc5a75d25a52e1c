#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "nc/nc_geometry.h"
#include "util/encoding.h"

namespace tolvex {

// Loads a program file into the interpreter: line k of the file becomes block k. Each line
// ends after its "\n" (a "\r" right before it is dropped), is upper-cased and has its "VAR"
// and "*" rewrites applied before InterpretBlock sees it. Work is done in steps so that a
// window can keep its event loop running; the first comment syntax error stops the load after
// its block.
//
//     ProgramLoader loader(geometry, bytes);
//     editor.setText(loader.EditorText());
//     while (loader.Step(500)) { /* service events, show loader.Progress() */ }
class ProgramLoader {
  public:
    // Resets `geometry` and gives it the marker pairs "/*" "*/", "//" and "(" ")". The
    // geometry must outlive the loader.
    ProgramLoader(kNcGeometry& geometry, std::string_view bytes);
    // The same for a text already decoded (by a reader that worked away from the window),
    // taken over without a copy.
    ProgramLoader(kNcGeometry& geometry, DecodedText decoded);
    // The same when the reader has counted the lines already (a last one without a line feed
    // included): a text of hundreds of megabytes is not counted again.
    ProgramLoader(kNcGeometry& geometry, DecodedText decoded, int lineCount);

    // Interprets up to `maxLines` more lines; false once the load has ended.
    bool Step(int maxLines);
    // Interprets the rest. `progress` gets the fraction done about every `interval`; when it
    // returns false the load stops there (Cancelled()). Returns true when the load ran to its
    // end or to a comment syntax error.
    bool Run(const std::function<bool(double)>& progress = {},
             std::chrono::milliseconds interval = std::chrono::milliseconds(20));

    bool Finished() const { return finished_; }
    bool Cancelled() const { return cancelled_; }
    int LinesRead() const { return linesRead_; }
    // Fraction of the text interpreted so far, 0 to 1.
    double Progress() const;
    // 1-based line of the first block with a comment syntax error; 0 when there is none.
    int CommentErrorLine() const { return commentErrorLine_; }

    // The file as stored, decoded, for the editor; and how to write it back.
    const std::string& EditorText() const { return *text_; }
    const TextFormat& Format() const { return format_; }
    // The same text, shared: the interpreter keeps its blocks' texts as places in it.
    std::shared_ptr<const std::string> SharedText() const { return text_; }

  private:
    // Resets the geometry for the text, with room for its lines.
    void Begin(int lineCount);

    kNcGeometry& geometry_;
    std::shared_ptr<const std::string> text_;
    TextFormat format_;
    std::size_t position_ = 0;
    int linesRead_ = 0;
    int commentErrorLine_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
    std::string line_;
};

// Gives `geometry` the comment marker pairs of every load: "/*" "*/", "//" to the end of the
// line, and "(" ")".
void SetLoadCommentMarkers(kNcGeometry& geometry);

// `line` (without its "\n" or "\r\n") as the interpreter takes it: upper-cased; a line holding
// "VAR" reduced to the name it declares; a line starting with "*" outside a "*/" comment end
// made a blank. `out`'s storage is reused line after line.
void PrepareProgramLine(std::string_view line, bool hasLineFeed, std::string& out);

}  // namespace tolvex
