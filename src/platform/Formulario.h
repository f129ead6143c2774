#pragma once
// Ventana del sistema: base de todas las ventanas (hijas de la ventana principal, modales y
// sueltas). Traduce los sucesos de Qt a los manejadores de siempre:
//
//   Form_Load()           una vez, antes de mostrarse (mostrarModal, mostrarEnMdi, mostrar o show).
//                         Puede llamar a descargar(): la ventana no llega a mostrarse.
//   Form_Activate()       cada vez que la ventana pasa a ser la activa: al mostrarse, al cerrarse
//                         una ventana modal del sistema abierta sobre ella y al volver el usuario
//                         desde otra ventana hija. Un cuadro de mensaje, un diálogo de archivo o
//                         el paso por otro programa no la activan de nuevo. No se repite mientras
//                         su propio Form_Activate sigue en curso (p. ej. con un buscador modal).
//                         Corre en la vuelta siguiente del bucle de eventos.
//   Form_Unload(Cancel)   al cerrarse (descargar(), botón de cierre, cierre de la subventana);
//                         Cancel = true la deja abierta.
//   Form_KeyPress(KeyAscii) ve cada tecla de carácter de cualquier control de la ventana ANTES
//                         que el control: 13 Enter (Return y Enter del teclado numérico), 8
//                         Retroceso, 27 Escape, y el código del carácter escrito. KeyAscii = 0 la
//                         descarta; otro valor la cambia por ese carácter.
//
// Enter y Escape no hacen nada por sí solos en la ventana (no hay botón por omisión ni botón de
// cancelar): un botón con el foco sí se pulsa con Enter. Las ventanas de carga de datos pasan
// al control siguiente desde Form_KeyPress:  if (KeyAscii == 13) EnviarTab(ActiveControl());
//
// Uso: las modales se crean en la pila y se muestran con mostrarModal(); las hijas de la
// ventana principal y las sueltas se crean con new y se borran solas al cerrarse.

#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class QMdiArea;
class FiltroEventos;

class Formulario : public QDialog {
    Q_OBJECT
public:
    explicit Formulario(QWidget* padre = nullptr);
    ~Formulario() override;

    // Modal: Form_Load, muestra y espera hasta que se cierra. Si Form_Load la descarga, vuelve
    // sin mostrarla. Al volver, la ventana que estaba activa antes se activa otra vez.
    void mostrarModal();
    // Hija dentro del área MDI (sin área: la de setAreaMdi; sin ninguna, como mostrar()). La
    // subventana se borra al cerrarse, y con ella la ventana. Si ya está a la vista, sólo la trae
    // al frente y la activa.
    void mostrarEnMdi(QMdiArea* area = nullptr);
    // Ventana suelta no modal; se borra al cerrarse.
    void mostrar();

    // Unload Me: corre Form_Unload y cierra la ventana (o su subventana). Falso si Cancel la
    // retuvo. Las ventanas se cierran siempre por aquí, no con accept()/reject(). Llamado desde
    // Form_Load o Form_Activate, Form_Unload corre en el acto y la ventana se cierra cuando el
    // manejador termina (desde Form_Load no llega a mostrarse).
    bool descargar();

    // Centra la ventana en la pantalla; si es hija, en el área MDI.
    void centrar();

    // Título de la ventana (o de su subventana, que lo sigue).
    void setCaption(const QString& titulo);
    QString caption() const;

    // El control con el foco dentro de esta ventana (aunque la ventana no esté activa).
    QWidget* ActiveControl() const;

    bool cargada() const { return m_cargada; }
    QMdiSubWindow* subventana() const { return m_sub; }

    // Área MDI de la ventana principal, donde van las hijas abiertas desde los menús.
    static void setAreaMdi(QMdiArea* area);
    static QMdiArea* areaMdi();

    // Costura de pruebas: con un manejador puesto, mostrarModal no abre un bucle propio: muestra
    // la ventana sin modalidad, llama al manejador (que la maneja como un usuario) y, si sigue
    // abierta al volver, la descarga. nullptr vuelve al comportamiento normal.
    using ManejadorModal = std::function<void(Formulario&)>;
    static void setManejadorModal(ManejadorModal manejador);

    // show() y hide() pasan por aquí: mostrar corre antes Form_Load. done() (accept, reject)
    // corre Form_Unload como descargar().
    void setVisible(bool visible) override;
    void done(int resultado) override;
    // exec() es mostrarModal() (con la misma costura de pruebas); devuelve el resultado.
    int exec() override;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(bool& Cancel) { (void)Cancel; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class FiltroEventos;
    bool cargar();          // Form_Load si hace falta; falso si la ventana quedó descargada
    bool pedirDescarga();   // Form_Unload una vez por cierre
    void finDescarga();
    void activarSubventana();

    bool m_cargada = false;
    bool m_cargando = false;
    bool m_descargaPedida = false;   // descargar() durante Form_Load
    bool m_descargaAprobada = false;
    bool m_enActivate = false;
    bool m_cierrePendiente = false;  // descargar() durante Form_Activate
    bool m_focoVisto = false;        // ya tuvo un control con el foco desde que se cargó
    QPointer<QMdiSubWindow> m_sub;
};
