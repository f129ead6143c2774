#pragma once
// Vista previa de un informe, modal sobre la ventana que imprimió. Muestra una página por vez
// con zoom ("Página entera", "Ancho de página", 50 % a 200 %), se recorre con los botones o con
// el teclado (Av Pág / Re Pág, Ctrl+Inicio / Ctrl+Fin, Ctrl++ / Ctrl+-), imprime por el
// diálogo de impresión estándar (Ctrl+P, si el control lo permite) en la impresora del programa
// y guarda el informe como PDF (Ctrl+S) con el nombre que da el diálogo de archivo. Escape la
// cierra. Con el panel de grupos, la lista de la izquierda lleva a la página de cada grupo.
//
// Controles (objectName): cmdPrimera, cmdAnterior, txtPagina, lblPaginas, cmdSiguiente,
// cmdUltima, cmbZoom, cmdImprimir, cmdGuardarPdf, cmdCerrar, lstGrupos, hoja, lblEstado.

#include "platform/Formulario.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class InformeComposicion;
class InformeDibujo;
class InformeHoja;

class InformeVistaPrevia : public Formulario {
    Q_OBJECT
public:
    struct Opciones {
        bool botonImprimir = false;
        bool panelGrupos = false;
        bool maximizada = false;
    };

    InformeVistaPrevia(const InformeComposicion& composicion, const InformeDibujo& dibujo,
                       const Opciones& opciones, QWidget* padre = nullptr);

    int paginaActual() const; // desde 0
    void irA(int pagina);
    // Zoom por posición en cmbZoom: 0 página entera, 1 ancho de página, después 50 % ... 200 %.
    void setZoom(int posicion);
    InformeHoja* hoja() const { return m_hoja; }

    void imprimir();
    void guardarPdf();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void actualizar();
    void aplicarZoom();
    void cambiarZoom(int paso);

    const InformeComposicion& m_c;
    const InformeDibujo& m_d;
    Opciones m_opciones;
    QPushButton *cmdPrimera, *cmdAnterior, *cmdSiguiente, *cmdUltima, *cmdImprimir, *cmdGuardarPdf,
        *cmdCerrar;
    QSpinBox* txtPagina;
    QLabel *lblPaginas, *lblEstado;
    QComboBox* cmbZoom;
    QListWidget* lstGrupos;
    QScrollArea* m_desplazable;
    InformeHoja* m_hoja;
};
