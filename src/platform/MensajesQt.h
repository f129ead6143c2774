#pragma once
// Manejador de mensajes de la interfaz: muestra los cuadros de MsgBox con QMessageBox.
//   Normal        sin icono, botón "Aceptar"
//   Critico       icono crítico, "Aceptar"
//   Exclamacion   icono de advertencia, "Aceptar"
//   Informacion   icono de información, "Aceptar"
//   Pregunta      icono de pregunta, "Sí" y "No", "No" por omisión (Escape o el cierre responden "No")
// Sin título, el cuadro lleva el del programa ("Castrovel"). El cuadro es modal sobre la
// ventana activa.

#include "common/MsgBox.h"

#include <QString>

class QApplication;

class MensajesQt : public ManejadorMensajes {
public:
    explicit MensajesQt(const QString& tituloPorOmision = QStringLiteral("Castrovel"));

    Respuesta mostrar(const QString& texto, EstiloMsg estilo, const QString& titulo) override;

private:
    QString m_tituloPorOmision;
};

// Fija el idioma de Qt en castellano de la Argentina y carga las traducciones al castellano de
// Qt (qtbase_es, de la carpeta de traducciones de Qt) para los textos propios de los diálogos
// estándar, con "archivo" en lugar de "fichero". Falso si no se encontraron.
bool InstalarTraduccionesQt(QApplication& app);
