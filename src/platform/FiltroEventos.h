#pragma once
// Filtro de eventos de toda la aplicación (uso interno de Formulario y Eventos). Reparte las
// teclas (KeyDown, Form_KeyPress, KeyPress con cambio o descarte, KeyUp), el foco (Validate con
// Cancel, LostFocus, GotFocus) y la activación de las ventanas (Form_Activate). Un clic durante
// el cual se abrió un mensaje (MsgBox) no llega a destino, como con un cuadro modal de verdad
// que se queda con el soltar del ratón.

#include <QObject>
#include <QPointer>

class Formulario;
class QLineEdit;
class QMdiArea;
class QWidget;

class FiltroEventos : public QObject {
    Q_OBJECT
public:
    static FiltroEventos* instalar(); // una sola vez; devuelve el filtro

    // La ventana del sistema que contiene al control (sin pasar de su ventana).
    static Formulario* formularioDe(const QWidget* w);

    // Sigue las activaciones de las subventanas del área.
    void vigilarArea(QMdiArea* area);
    // Revisa, en la vuelta siguiente del bucle de eventos, qué ventana del sistema está activa.
    void programarRevision();
    // La ventana deja de contar como activa (se descargó).
    void olvidar(Formulario* f);
    // Durante el reparto de una tecla, un "{TAB}" se hace después de que el control recibe la
    // tecla (como una tecla simulada que entra en la cola). Verdadero si quedó diferido.
    bool diferirTab(QWidget* desde, bool adelante);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    FiltroEventos();
    bool teclaPulsada(QWidget* w, QEvent* e);
    bool teclaSoltada(QWidget* w, QEvent* e);
    bool focoSale(QWidget* w, QEvent* e);
    bool focoEntra(QWidget* w, QEvent* e);
    bool raton(QWidget* w, QEvent* e);
    bool teclaDeAcceso(QWidget* w, QEvent* e);
    bool menuDelCampo(QWidget* w, QEvent* e);
    bool metodoDeEntrada(QWidget* w, QEvent* e);
    // El control que lleva los manejadores del widget (la lista editable para su línea).
    static QWidget* duenioDe(QWidget* w);
    // La línea de texto del control: él mismo, o la de una lista editable.
    static QLineEdit* lineaDe(QWidget* w);
    // Campo con KeyPress o con largo máximo: lo pegado y lo compuesto pasan por su filtro.
    static bool conFiltro(QLineEdit* linea);
    static int lugarLibre(QLineEdit* linea);
    // Lo que queda del texto después del KeyPress del control (y de Form_KeyPress si
    // comoTecleado) y del largo máximo.
    QString filtrar(QWidget* w, const QString& texto, bool comoTecleado);
    void pegar(QLineEdit* linea, const QString& texto);
    void alCambiarFoco(QWidget* anterior, QWidget* actual);
    void revisar();
    void activar(Formulario* f);

    QPointer<Formulario> m_activo;       // la última ventana del sistema que se activó
    bool m_revisionPendiente = false;

    // teclas
    const QEvent* m_ultimaTecla = nullptr;   // para no repartir dos veces una tecla que sube a los padres
    QPointer<QWidget> m_ultimoReceptor;
    const QEvent* m_reenviada = nullptr;     // tecla cambiada que se reenvía al control
    int m_repartiendo = 0;                   // dentro de Form_KeyPress o KeyPress
    bool m_tabPendiente = false;
    bool m_tabAdelante = true;
    QPointer<QWidget> m_tabDesde;

    // foco
    QPointer<QWidget> m_conFoco;     // el control que recibió el último FocusIn y no lo perdió
    int m_razonEntrada = 0;
    bool m_entradaSinAviso = false;  // FocusIn entregado cuyo GotFocus no corrió todavía
    int m_enSalida = 0;              // profundidad de manejo de un FocusOut
    QPointer<QWidget> m_reenfocando; // control al que Validate con Cancel devuelve el foco
    QPointer<QWidget> m_bloquearClic;       // destino del clic que no debe llegar
    bool m_tragarSoltar = false;
    QPointer<QWidget> m_presionado;         // el que recibió la última presión del ratón
    unsigned long long m_mensajesAlPresionar = 0;
};
