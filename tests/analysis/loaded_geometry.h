#pragma once

#include <memory>
#include <string_view>

#include "graphics/diagnostics.h"
#include "graphics/glist.h"
#include "nc/nc_geometry.h"
#include "nc/program_loader.h"
#include "nc/value_list.h"
#include "toolpath/path_builder.h"

namespace tolvex {

// A program loaded as the window loads it, with its full drawing's pen kinds.
struct LoadedGeometry {
    explicit LoadedGeometry(std::string_view text) {
        ProgramLoader loader(*geometry, text);
        loader.Run();
        const MutedDiagnostics quiet;
        GList graphics;
        BuildGraphics(*geometry, graphics, penKinds);
    }

    std::unique_ptr<kNcGeometry> geometry =
        std::make_unique<kNcGeometry>(kNcGeometry::WithParenthesisComments());
    kIntList penKinds;
};

}  // namespace tolvex
