#pragma once
// One picture of the main window's picture strip (PanPre(i)): the file it shows, its
// identification in Tag, and its press, release and activation (double click). The
// picture is read only when it is first painted, already scaled to the control's size,
// so a strip of many pictures loads at once.

#include <QImage>
#include <QWidget>

namespace stirpo {

class AnteprimaImmagine : public QWidget {
    Q_OBJECT
public:
    explicit AnteprimaImmagine(QWidget* parent = nullptr);

    QString Tag;                  // record ID "???" OBJE key; "" for the placeholder
    // The file shown; "" for the placeholder. An image file is drawn, any other file only named.
    void ImpostaFile(const QString& file, bool segnata);
    QString File() const { return file_; }
    bool Segnata() const { return segnata_; }
    bool Immagine() const { return immagine_; }
    bool Caricata() const { return !disegno_.isNull(); }   // the picture has been read

signals:
    void Premuta(Qt::MouseButton pulsante, QPoint schermo);
    void Rilasciata(Qt::MouseButton pulsante, QPoint schermo);
    void Attivata();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString file_;
    bool segnata_ = false;
    bool immagine_ = false;
    QImage disegno_;
    QSize misura_;
};

}  // namespace stirpo
