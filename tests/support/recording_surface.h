#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "graphics/drawing_surface.h"

namespace tolvex {

// One call the canvas made, with its arguments in order.
struct SurfaceCall {
    std::string op;
    std::vector<double> args;

    bool operator==(const SurfaceCall&) const = default;
};

inline void PrintTo(const SurfaceCall& call, std::ostream* os) {
    *os << call.op << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        *os << (i > 0 ? ", " : "") << call.args[i];
    }
    *os << ")";
}

// Logs every call, so tests see exactly what the canvas asked the surface for.
class RecordingSurface : public DrawingSurface {
  public:
    RecordingSurface(int width = 800, int height = 600) : width_(width), height_(height) {}

    void MoveTo(int x, int y) override { Log("MoveTo", {double(x), double(y)}); }
    void LineTo(int x, int y) override { Log("LineTo", {double(x), double(y)}); }
    void AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) override {
        Log("AngleArc", {double(x), double(y), double(radius), startAngle, sweepAngle});
    }
    void FillRect(int left, int top, int right, int bottom) override {
        Log("FillRect", {double(left), double(top), double(right), double(bottom)});
    }
    void SetPenColor(Color color) override { Log("PenColor", {double(color)}); }
    void SetPenStyle(std::uint8_t style) override { Log("PenStyle", {double(style)}); }
    void SetPenWidth(int width) override { Log("PenWidth", {double(width)}); }
    void SetBrushColor(Color color) override { Log("BrushColor", {double(color)}); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // The calls that put something on the surface or move its pen, without the pen settings.
    std::vector<SurfaceCall> Drawing() const {
        std::vector<SurfaceCall> drawing;
        for (const SurfaceCall& call : calls) {
            if (call.op == "MoveTo" || call.op == "LineTo" || call.op == "AngleArc" ||
                call.op == "FillRect") {
                drawing.push_back(call);
            }
        }
        return drawing;
    }

    // The most recent value given to a pen or brush setter, or -1.
    double Last(const std::string& op) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->op == op) {
                return it->args.front();
            }
        }
        return -1;
    }

    std::vector<SurfaceCall> calls;

  private:
    void Log(std::string op, std::vector<double> args) {
        calls.push_back({std::move(op), std::move(args)});
    }

    int width_;
    int height_;
};

}  // namespace tolvex
