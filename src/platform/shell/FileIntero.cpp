#include "platform/shell/FileIntero.h"

#include <QSaveFile>

namespace stirpo::shell {

bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (!write(f)) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

}  // namespace stirpo::shell
