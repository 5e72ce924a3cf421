#include "ui/editors/records/widgets/AnteprimaOggetto.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace stirpo {

namespace {

bool indirizzo(const QString& p) {
    return p.contains(QLatin1String("://")) || p.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

AnteprimaOggetto::AnteprimaOggetto(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("WebBrowser1"));
    auto* pagina = new QWidget(this);
    vista_ = new QLabel(pagina);
    vista_->setAlignment(Qt::AlignCenter);
    nome_ = new QLabel(pagina);
    nome_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nome_->setWordWrap(true);
    nome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* l = new QVBoxLayout(pagina);
    l->addStretch();
    l->addWidget(vista_, 0, Qt::AlignCenter);
    l->addWidget(nome_);
    l->addStretch();
    setWidget(pagina);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(200, 160);
}

void AnteprimaOggetto::Mostra(const QString& percorso) {
    file_.clear();
    immagine_ = QImage();
    // Only a file of this machine: an address is never opened or fetched here.
    if (!percorso.trimmed().isEmpty() && !indirizzo(percorso) && QFileInfo(percorso).isFile()) {
        file_ = percorso;
        QImageReader lettore(percorso);
        lettore.setAutoTransform(true);
        immagine_ = lettore.read();
    }
    Disegna();
}

void AnteprimaOggetto::ImpostaZoom(int percento) {
    zoom_ = qBound(5, percento, 400);
    Disegna();
}

QSize AnteprimaOggetto::DimensioneMostrata() const {
    const QPixmap p = vista_->pixmap();
    return p.isNull() ? QSize() : p.size();
}

QString AnteprimaOggetto::NomeMostrato() const { return nome_->text(); }

void AnteprimaOggetto::Disegna() {
    if (file_.isEmpty()) {
        vista_->clear();
        nome_->clear();
        return;
    }
    if (!immagine_.isNull()) {
        const QSize misura = (QSizeF(immagine_.size()) * (zoom_ / 100.0)).toSize().expandedTo(QSize(1, 1));
        vista_->setPixmap(QPixmap::fromImage(immagine_.scaled(misura, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        nome_->clear();
        return;
    }
    // A file the viewer cannot draw: its icon and its name.
    const QIcon icona = QFileIconProvider().icon(QFileInfo(file_));
    vista_->setPixmap(icona.pixmap(48, 48));
    nome_->setText(QFileInfo(file_).fileName());
}

}  // namespace stirpo
