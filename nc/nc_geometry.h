#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "nc/block_texts.h"
#include "nc/gcode_groups.h"
#include "nc/relaxed_value.h"
#include "nc/value_list.h"
#include "nc/word_groups.h"
#include "util/plane_math.h"

namespace tolvex {

// Bounding box of an arc in the coordinates of its plane (first axis, second axis).
struct ArcBox {
    double maxFirst;
    double maxSecond;
    double minFirst;
    double minSecond;
};

// Everything the interpreter recorded of one block, read at that block's own index.
struct BlockState {
    int motion = 0;         // 0 to 3, or 33
    int plane = 17;         // 17, 18 or 19
    int distanceMode = 90;  // 90 or 91
    int compensation = 0;   // 0 (G40), 41 or 42
    int d = 0;              // the diameter offset number
    double x = 0;           // absolute end point
    double y = 0;
    double z = 0;
    double centreX = 0;  // arc centre and radius; 0 for other blocks
    double centreY = 0;
    double radius = 0;
    int commentState = 0;
    std::string feedText;  // as written after F ("800.", "$FAST_FEED"); "" for block 0

    bool IsRapid() const { return motion == 0; }
    bool IsArc() const { return motion == 2 || motion == 3; }
    bool IsCompensated() const { return compensation == 41 || compensation == 42; }
};

// The program model and its interpreter. Every interpreted line becomes the next block and
// appends one entry to every per-block column; block 0 is the initial state "G90G00G17" at
// (0, 0, 500). Per-block reads treat index 0 as the last block and clamp past the end.
class kNcGeometry : public kNcXYZIJK, public kNcGCode, public kNcTool, public kNcFeed {
  public:
    // The three comment marker pairs: opening and closing marker of pair 1, 2 and 3.
    kNcGeometry(std::string_view open1, std::string_view close1, std::string_view open2,
                std::string_view close2, std::string_view open3, std::string_view close3);

    // A new program model whose only comment markers are "(" and ")", the other two pairs off.
    static kNcGeometry WithParenthesisComments();

    // Back to WithParenthesisComments().
    void Reset();
    void SetCommentMarkers(std::string_view open1, std::string_view close1, std::string_view open2,
                           std::string_view close2, std::string_view open3,
                           std::string_view close3);

    // Interprets `line` (upper-cased, with its "\n" if it had one) as the next block;
    // returns the new block count.
    int InterpretBlock(std::string_view line);

    // Room for `blocks` blocks in all (block 0 included) in every column, so that a program
    // of a known number of lines is interpreted without moving its columns.
    void Reserve(int blocks);
    // The program text the lines handed to InterpretBlock come from, when they do: a line that
    // is a whole line of it, line feed included, is then kept as a place in it, not copied.
    void ShareProgramText(std::shared_ptr<const std::string> text);

    // Comment handling. These run while `block` is being interpreted: its text is stored,
    // its state is not yet. A block index of 0 stands for the last block.
    int EvaluateCommentState(int block) const;
    std::string TextWithoutComments(int block) const;
    int MarkerCommentState(std::string_view text, std::string_view open, std::string_view close,
                           int block) const;
    std::string RemoveComments(std::string_view text, std::string_view open, std::string_view close,
                               int block) const;

    // Arc centre and radius of an arc block, and the X/Y extents of the path.
    void ComputeArc(int planeCode, int block);
    static ArcBox ArcExtents(int direction, double radius, kPoint centre, kPoint start, kPoint end);
    void UpdateExtents(double pointX, double pointY);
    void ResetExtents();

    int BlockCount() const { return blockCount.value; }
    // Block `block` as a whole; unlike the reads below, 0 is block 0, the initial state. Past
    // the last block, the last block.
    BlockState StateOf(int block) const;
    // Block `block` itself (0 is block 0); needs an existing block.
    std::string BlockText(int block) const;
    // The same without a copy; valid until the next block is interpreted.
    std::string_view BlockTextView(int block) const;
    double ProgrammedX(int block) const;
    double ProgrammedY(int block) const;
    double ProgrammedZ(int block) const;
    double ProgrammedI(int block) const;
    double ProgrammedJ(int block) const;
    double ProgrammedK(int block) const;
    double AbsoluteX(int block) const;
    double AbsoluteY(int block) const;
    double AbsoluteZ(int block) const;
    double CentreX(int block) const;
    double CentreY(int block) const;
    double Radius(int block) const;
    std::string AbsoluteXText(int block) const;
    std::string AbsoluteYText(int block) const;
    std::string AbsoluteZText(int block) const;
    bool IsRapid(int block) const;
    // The cutter compensation code with 40 reported as 0: 0, 41 or 42.
    int Compensation(int block) const;
    int CommentState(int block) const;

    // Extents of the path since the last tool change; -9999/9999 while no point has counted on
    // an axis (the first one sets both ends).
    double maxX = -9999.0;
    double maxY = -9999.0;
    double minX = 9999.0;
    double minY = 9999.0;

  private:
    void Initialize();
    int LastIfZero(int block) const;
    int PreviousCommentState(int block) const;
    // EvaluateCommentState and TextWithoutComments of block `block` whose text is `text`.
    int CommentStateOf(std::string_view text, int block) const;
    std::string CommentFreeText(std::string_view text, int block) const;
    // Whether block `block`, with text `text`, holds no comment marker and does not start
    // inside a comment: then it is its own text without comments, and its state is 0.
    bool HasNoComment(std::string_view text, int block) const;

    BlockTexts blockTexts;
    kDoubleList absXList;
    kDoubleList absYList;
    kDoubleList absZList;
    kDoubleList centreXList;
    kDoubleList centreYList;
    kDoubleList radiusList;
    kIntList commentStateList;
    // Read by a reader on another thread while a load appends blocks: alone in its cache line.
    LoneRelaxedValue<int> blockCount;
    std::array<std::string, 3> openMarkers;
    std::array<std::string, 3> closeMarkers;
    double toolChangeX = 0.0;
    double toolChangeY = 0.0;
    double toolChangeZ = 500.0;
    bool xUsed = false;
    bool yUsed = false;
    // Whether a point has counted on the axis since the extents were last reset: the first one
    // sets both ends, wherever it lies.
    bool xCounted = false;
    bool yCounted = false;

    // The first bytes of the markers that take part in comment handling; and whether a text
    // holding none of them is its own text without comments (no pair cuts a text that lacks
    // its markers).
    std::array<bool, 256> markerStarts_{};
    bool markerlessTextIsPlain_ = false;
    // The working text of the block being interpreted, when it is not its own line.
    std::string commentFree_;
    std::string work_;
};

}  // namespace tolvex
