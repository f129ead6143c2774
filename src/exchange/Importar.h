#pragma once
// Diálogo de la importación de la nómina (modal, lo abre "&Importar DDJJ" de la ventana de
// declaraciones): el archivo de texto, elegido con "Examinar", y su formato ("AFIP - SIJP" o
// "T.A.V.R.O.").
//
//   gSeleccion = "";
//   Importar dialogo(this);
//   dialogo.mostrarModal();
//   if (!gSeleccion.isEmpty()) ... ImportacionNomina::Importar(..., gSeleccion, gFormatoImportacion)
//
// "Examinar" empieza en la carpeta del archivo ya elegido (o en la de documentos) y, elegido el
// archivo, lleva el foco al formato; Enter en el formato es "Importar".
// "Importar" controla que haya archivo y formato (cada falta con su mensaje, el diálogo sigue
// abierto), pregunta y, con un Sí, deja la ruta completa en gSeleccion y el formato en
// gFormatoImportacion (0 "AFIP - SIJP", 1 "T.A.V.R.O.") y se cierra. Con un No queda abierto y
// como estaba. "Salir", Escape y el cierre de la ventana no tocan el estado compartido.
//
// Controles (objectName), en el orden de tabulación: cmdExaminar, cmdOK, cmdSalir, txtOrigen
// (sólo lectura), optFormato_0, optFormato_1 (en Frame3); Label1 (título), Label2.

#include "platform/Formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Importar : public Formulario {
    Q_OBJECT
public:
    explicit Importar(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void cmdExaminar_Click();
    void cmdOK_Click();
    void cmdSalir_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtOrigen = nullptr;
    QPushButton* cmdExaminar = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 2> optFormato{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSalir = nullptr;
};
