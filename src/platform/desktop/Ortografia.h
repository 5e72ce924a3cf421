#pragma once
// Spelling through hunspell: the installed dictionaries, and one dictionary's check of
// words and its suggestions. Without the library in the build nothing is available.

#include "platform/NonCopiabile.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace stirpo::desktop {

class Ortografia : NonCopiabile {
public:
    Ortografia();
    ~Ortografia();

    // True when the program was built with hunspell.
    static bool LibreriaPresente();
    // Folders searched for dictionaries: DICPATH, the user's, the system's.
    static QStringList CartelleDizionari();
    // The path without extension of the first dictionary (.aff and .dic both present)
    // among the locale names ("it_IT", "it"), in the order given; "" when none.
    static QString TrovaDizionario(const QStringList& nomi);

    // Loads a dictionary by its path without extension; false when it cannot be used.
    bool Apri(const QString& dizionario);
    bool Aperta() const;
    bool Corretta(const QString& parola) const;
    QStringList Suggerimenti(const QString& parola) const;
    // Accepts a word for the rest of this check ("ignore all").
    void Accetta(const QString& parola);

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

}  // namespace stirpo::desktop
