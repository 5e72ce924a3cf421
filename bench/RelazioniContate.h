#pragma once
// For the measuring programs that run a report: report windows that only count the
// characters written into them.

#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "windows/FinestreRelazione.h"

#include <deque>
#include <memory>

namespace stirpo::bench {

// A report window that counts what is written into it.
class Conteggio : public FinestraRelazione {
public:
    qint64 caratteri = 0;
    void AggiungiRiga(const QString& t, int, int, int) override { caratteri += t.size(); }
    void InserisciTesto(const QString& t) override { caratteri += t.size(); }
};

// Every report window opened from Installa on is a counting one, registered as the
// report windows are.
struct FinestreContate {
    using RigaRelazione = RigaRegistrata<FinestraRelazione, CampiRelazione>;
    std::deque<std::unique_ptr<Conteggio>> finestre;
    std::deque<std::unique_ptr<RigaRelazione>> righe;

    void Installa() {
        Servizi().NuovaFinestraRelazione = [this](const QString&, const QString&, const CampiRelazione& c) {
            finestre.push_back(std::make_unique<Conteggio>());
            righe.push_back(std::make_unique<RigaRelazione>(FinestreRelazione, finestre.back().get(), ArchivioCorrente, c));
            IndiceRelazione = righe.back()->Riga();
        };
    }
    qint64 caratteri() const {
        qint64 n = 0;
        for (const auto& f : finestre) n += f->caratteri;
        return n;
    }
};

}  // namespace stirpo::bench
