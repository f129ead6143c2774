#pragma once
// Ventana principal: área de trabajo con las ventanas hijas, fondo propio y el menú del sistema.
//
// Las ventanas que abre el menú se anotan por nombre con su fábrica (registrarVentana); el
// elemento del menú queda habilitado sólo cuando su ventana está anotada. Nombres: "Empresas",
// "DDJJ", "Boletas" y "Backup" (hijas del área de trabajo) y "Depurar" (ventana suelta). Las
// ventanas del sistema se anotan en VentanasDelMenu.cpp, una línea cada una.

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>

class Formulario;
class QAction;
class QMdiArea;
class QMenu;

class MDIMenuPpal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMenuPpal(QWidget* parent = nullptr);
    ~MDIMenuPpal() override;

    using Fabrica = std::function<Formulario*()>;
    // Lo que una ventana toma del estado compartido cada vez que el menú la abre (también si ya
    // estaba abierta), antes de mostrarse.
    using Entrega = std::function<void(Formulario*)>;
    // Anota (o reemplaza) la fábrica de una ventana del menú, y su entrega si la tiene; una
    // fábrica vacía la quita.
    static void registrarVentana(const QString& nombre, Fabrica fabrica, Entrega entrega = {});
    static bool ventanaRegistrada(const QString& nombre);

    QMdiArea* areaMdi() const { return m_area; }
    // La ventana abierta con ese nombre (hija o suelta), o nullptr.
    Formulario* ventanaAbierta(const QString& nombre) const;

    // Manejadores del menú.
    void MDIForm_Load();
    void mnuArchivo_Click(int Index);
    void mnuProceso_Click(int Index);
    void mnuTool_Click(int Index);
    void mnuAyuda_Click();
    void mnuAcerca_Click();
    void mnuSalir_Click();
    // "Salir" y el botón de cierre: las ventanas abiertas corren su propia descarga; si alguna
    // se queda abierta (Cancel), la principal también. Si no, se cierra la conexión y termina.
    void MDIForm_Unload(bool& Cancel);

    // Menús y elementos (objectName: el nombre del elemento con su índice, p. ej. "mnuTool_1").
    QMenu* mnuArchivos = nullptr;
    QMenu* mnuProcesos = nullptr;
    QMenu* mnuUtil = nullptr;
    std::array<QAction*, 1> mnuArchivo{};
    std::array<QAction*, 3> mnuProceso{}; // sin índice 1
    std::array<QAction*, 4> mnuTool{};
    QAction* mnuAyuda = nullptr;
    QAction* mnuAcerca = nullptr;
    QAction* mnuSalir = nullptr;

    // Archivo de ayuda, junto al programa.
    static QString archivoAyuda();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void armarMenu();
    void actualizarMenu();
    static void actualizarVentanasPrincipales();
    void abrirVentana(const QString& nombre);
    // Descarga las ventanas abiertas; falso si alguna se quedó abierta.
    bool cerrarVentanas();
    void terminar();
    void componerFondo();

    QMdiArea* m_area = nullptr;
    bool m_terminado = false;
};
