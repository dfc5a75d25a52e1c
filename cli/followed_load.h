#pragma once

#include <functional>
#include <string>

#include "cli/loaded_program.h"
#include "nc/program_loader.h"

namespace tolvex {

// Loads a program as LoadProgramBytes does while a second thread reads its blocks as they
// come: what the command line does with a program alone, so that both cores work on it.
//
//     FollowedLoad load(std::move(bytes));
//     Reader reader(load.Program());            // sees block 0 and the text
//     LoadedProgram program = load.Run([&](int first, int end) { ...reader.Add(first..end-1) });
//
// The reader is handed blocks whose columns the interpreter writes no more: the columns keep
// their values in segments, and a full one is never changed again. It must read nothing of a
// later block (the block count included, which keeps growing until Run returns).
class FollowedLoad {
  public:
    // Decodes the bytes and prepares the interpreter for them: the program has block 0.
    explicit FollowedLoad(std::string bytes);

    // The program as far as it is loaded: block 0 and the text until Run.
    const LoadedProgram& Program() const { return program_; }

    // Interprets every line while `read(first, end)` is called on a second thread with the
    // blocks from `first` to before `end`, from block 1 to the last, in order; returns the
    // program once both are done. An exception `read` throws comes out here after the load.
    LoadedProgram Run(const std::function<void(int first, int end)>& read);

  private:
    LoadedProgram program_;
    ProgramLoader loader_;
};

}  // namespace tolvex
