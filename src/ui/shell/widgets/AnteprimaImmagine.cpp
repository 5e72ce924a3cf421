#include "ui/shell/widgets/AnteprimaImmagine.h"

#include "shell/ImmaginiRecord.h"
#include "store/Archivio.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace stirpo {

AnteprimaImmagine::AnteprimaImmagine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::PointingHandCursor);
}

void AnteprimaImmagine::ImpostaFile(const QString& file, bool segnata) {
    file_ = file;
    segnata_ = segnata;
    immagine_ = FileImmagine(file);
    disegno_ = QImage();
    misura_ = QSize();
    setToolTip(NomeFileDaPercorso(file));
    update();
}

void AnteprimaImmagine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(2, 2, -2, -2);
    p.fillRect(rect(), palette().base());
    if (immagine_ && misura_ != r.size()) {
        // Scaled while it is read: a large photograph costs only what its thumbnail needs.
        QImageReader lettore(file_);
        lettore.setDecideFormatFromContent(true);
        lettore.setAutoTransform(true);
        QSize s = lettore.size();
        if (s.isValid()) lettore.setScaledSize(s.scaled(r.size(), Qt::KeepAspectRatio));
        disegno_ = lettore.read();
        misura_ = r.size();
    }
    if (!disegno_.isNull()) {
        QRect dove(QPoint(), disegno_.size());
        dove.moveCenter(r.center());
        p.drawImage(dove, disegno_);
    } else {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::Text));
        const QString testo = file_.isEmpty() ? QStringLiteral("?") : NomeFileDaPercorso(file_);
        p.drawText(r, Qt::AlignCenter | Qt::TextWrapAnywhere, testo);
    }
    if (segnata_) {
        // The record's picture in trees wears a frame of the highlight colour.
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void AnteprimaImmagine::mousePressEvent(QMouseEvent* e) { emit Premuta(e->button(), e->globalPosition().toPoint()); }

void AnteprimaImmagine::mouseReleaseEvent(QMouseEvent* e) { emit Rilasciata(e->button(), e->globalPosition().toPoint()); }

void AnteprimaImmagine::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit Attivata();
}

}  // namespace stirpo
