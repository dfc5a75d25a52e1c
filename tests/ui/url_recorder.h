#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tolvex::testing {

// Takes the place of the desktop's browser: set it as the URL handler and it records each
// address it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace tolvex::testing
