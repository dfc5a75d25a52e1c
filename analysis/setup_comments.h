#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/finding.h"
#include "analysis/machine_setup.h"

namespace tolvex {

// The stock and travel a program declares for itself, in comments a user can write by hand:
//
//     (TOLVEX STOCK TOP Z-0.5)
//     (TOLVEX STOCK X0 Y0 Z-20 TO X100 Y80 Z0)
//     (TOLVEX LIMITS X-400 Y-300 Z-350 TO X400 Y300 Z0)
//
// Letters in any case, blanks between words as one likes, X, Y and Z in any order on each side
// of TO (the minimum corner, then the maximum). A later declaration of the same thing replaces
// an earlier one. A declaration that cannot be read is a setup-comment finding at its line and
// declares nothing: "cannot read (TOLVEX STOCK ...): WHY".
struct SetupDeclarations {
    MachineSetup setup;
    std::vector<Finding> findings;  // in line order
};

// Reads the declarations of `editorText`, the program as the editor shows it (line k is block
// k).
SetupDeclarations ReadSetupComments(std::string_view editorText);

// ReadSetupComments a piece at a time, for a caller that must stay responsive: Continue until it
// returns false, then Take. The text must stay as it is until then.
class SetupCommentReader {
  public:
    explicit SetupCommentReader(std::string_view editorText) : text_(editorText) {}

    // Reads on through about `bytes` more of the text; false once it is all read.
    bool Continue(std::size_t bytes);
    SetupDeclarations Take();

  private:
    void Read(std::string_view declaration, int line);

    std::string_view text_;
    std::size_t next_ = 0;
    int line_ = 1;
    std::size_t counted_ = 0;  // line feeds before this position are counted in line_
    SetupDeclarations read_;
};

}  // namespace tolvex
