#pragma once

#include <initializer_list>
#include <string_view>

#include "nc/nc_geometry.h"
#include "nc/program_loader.h"

namespace tolvex {

// The interpreter as a load sets it up: the marker pairs "/*" "*/", "//" and "(" ")".
inline kNcGeometry LoadedGeometry() {
    kNcGeometry geometry = kNcGeometry::WithParenthesisComments();
    SetLoadCommentMarkers(geometry);
    return geometry;
}

inline void InterpretLines(kNcGeometry& geometry, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        geometry.InterpretBlock(line);
    }
}

}  // namespace tolvex
