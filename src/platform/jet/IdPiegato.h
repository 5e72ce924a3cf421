#pragma once
// A text as the ID columns compare it (the engine's NOCASE): ASCII capitals made small,
// every other character as it is. Two IDs are the same record when their folded forms
// are equal, so a map of records by ID keys them folded.

#include <QString>

namespace stirpo::jet {

inline QString PiegaId(const QString& id) {
    qsizetype i = 0;
    for (; i < id.size(); ++i) {
        const char16_t c = id[i].unicode();
        if (c >= u'A' && c <= u'Z') break;
    }
    if (i == id.size()) return id;
    QString fuori = id;
    QChar* d = fuori.data();
    for (; i < fuori.size(); ++i) {
        const char16_t c = d[i].unicode();
        if (c >= u'A' && c <= u'Z') d[i] = QChar(char16_t(c + 32));
    }
    return fuori;
}

}  // namespace stirpo::jet
