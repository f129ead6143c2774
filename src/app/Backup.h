#pragma once
// Copia de seguridad y recuperación de la base (ventana hija de la principal).

#include "platform/Formulario.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Backup : public Formulario {
    Q_OBJECT
public:
    explicit Backup(QWidget* padre = nullptr);

protected:
    void Form_Load() override;

private:
    void SSTab1_Click(int PreviousTab);
    void cmdExaminar_Click();
    void cmdOK_Click();
    void cmdSalir_Click();

    void Resguardar();
    void Recuperar();

    QTabWidget* SSTab1;
    std::array<QLineEdit*, 2> txtOrigen{};
    std::array<QLineEdit*, 2> txtDestino{};
    QPushButton* cmdExaminar;
    QLabel* lblUltimo;
    QPushButton* cmdOK;
    QPushButton* cmdSalir;

    QString mCarpetaCopia;    // carpeta de la copia que se está haciendo
    QString mArchivoDialogo;  // último nombre del diálogo de "Examinar"
    int mPestana = 0;         // pestaña a la vista
};
