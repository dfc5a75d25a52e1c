#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace tolvex {

class EditSession;
class PathComparer;
class PathDrawing;
class PathPicture;
class ProgramDocument;
class ResultsWindow;
class kNcGeometry;

// Comparing the program in view with another version of it: ファイル → "Compare With..." and
// "Compare With Backup" (the newest NAME_old.EXT a save kept). The comparison runs on a worker
// thread; the blocks whose path differs are listed in the results window and the other
// version's path is drawn faint under the one in view until another program comes.
class ComparisonMenu : public QObject {
  public:
    struct Parts {
        QWidget* window = nullptr;
        QMenu* fileMenu = nullptr;
        // The entries go before this one.
        QAction* before = nullptr;
        ProgramDocument* document = nullptr;
        EditSession* edit = nullptr;
        PathPicture* picture = nullptr;
        ResultsWindow* results = nullptr;
        // Before a comparison starts (play stops), and after it ended (the picture is drawn anew).
        std::function<void()> starting;
        std::function<void()> redraw;
    };

    explicit ComparisonMenu(const Parts& parts);
    ~ComparisonMenu() override;

  private:
    void CompareWithClick();
    // The newest backup of the file in view (NAME_old.EXT, NAME_old-NN.EXT); none without one.
    std::optional<std::string> NewestBackup() const;
    void Start(const std::string& oldPath);
    void Finished();
    void Forget();
    void UpdateEntries();

    Parts parts_;
    QAction* compare_ = nullptr;
    QAction* compareBackup_ = nullptr;
    PathComparer* comparer_ = nullptr;
    // The other version of the program and its drawing, faint under the path in view.
    std::unique_ptr<kNcGeometry> comparedProgram_;
    std::unique_ptr<PathDrawing> comparedDrawing_;
};

}  // namespace tolvex
