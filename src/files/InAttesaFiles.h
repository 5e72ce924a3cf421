#pragma once
// What the copy and transfer windows read of the file window while it is open: its rows
// (folder, name, selected) and its caption.
// pending: transfer between archives declares this interface and its slot in
// src/windows/Finestre.h; the file window implements it here until then.

#include <QString>

namespace stirpo {

class FinestraFile {
public:
    virtual ~FinestraFile() = default;
    virtual int NumeroRighe() const = 0;
    virtual QString CartellaRiga(int riga) const = 0;   // the folder, with a final "/"
    virtual QString NomeRiga(int riga) const = 0;       // the file name with extension
    virtual bool RigaSelezionata(int riga) const = 0;
    virtual QString Didascalia() const = 0;
    virtual void ImpostaDidascalia(const QString& testo) = 0;
};

// The file window while it is open; nullptr otherwise.
inline FinestraFile* FinestraFiles = nullptr;

// Makes a window the file window for its lifetime.
class RegistrazioneFinestraFile {
public:
    explicit RegistrazioneFinestraFile(FinestraFile* f) : f_(f) { FinestraFiles = f; }
    ~RegistrazioneFinestraFile() {
        if (FinestraFiles == f_) FinestraFiles = nullptr;
    }
    RegistrazioneFinestraFile(const RegistrazioneFinestraFile&) = delete;
    RegistrazioneFinestraFile& operator=(const RegistrazioneFinestraFile&) = delete;

private:
    FinestraFile* f_;
};

}  // namespace stirpo
