/*
 * Shows message boxes through QMessageBox and sets up Spanish texts for Qt's own dialogs.
 * mostrar() picks icon and buttons from the style, blocks until the box closes and turns the
 * clicked button into a Respuesta. The installer sets the default locale and then loads the Qt
 * catalogue into a translator that adjusts the texts as they are looked up.
 */
#include "platform/MensajesQt.h"

#include "platform/Dialogos.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

MensajesQt::MensajesQt(const QString& tituloPorOmision) : m_tituloPorOmision(tituloPorOmision) {}

Respuesta MensajesQt::mostrar(const QString& texto, EstiloMsg estilo, const QString& titulo) {
    QMessageBox cuadro(QApplication::activeWindow());
    cuadro.setWindowTitle(titulo.isEmpty() ? m_tituloPorOmision : titulo);
    cuadro.setText(texto);
    // Without this Qt guesses the format, and a message that looks like HTML would be rendered as
    // such.
    cuadro.setTextFormat(Qt::PlainText);
    switch (estilo) {
    case EstiloMsg::Normal: cuadro.setIcon(QMessageBox::NoIcon); break;
    case EstiloMsg::Critico: cuadro.setIcon(QMessageBox::Critical); break;
    case EstiloMsg::Exclamacion: cuadro.setIcon(QMessageBox::Warning); break;
    case EstiloMsg::Informacion: cuadro.setIcon(QMessageBox::Information); break;
    case EstiloMsg::Pregunta: cuadro.setIcon(QMessageBox::Question); break;
    }
    QPushButton* si = nullptr;
    QPushButton* no = nullptr;
    if (estilo == EstiloMsg::Pregunta) {
        si = cuadro.addButton(QMessageBox::Yes);
        no = cuadro.addButton(QMessageBox::No);
        // Captions are set by hand, so they read the same whether or not the Qt translations were
        // loaded.
        si->setText(QStringLiteral("Sí"));
        no->setText(QStringLiteral("No"));
        cuadro.setDefaultButton(no);
        cuadro.setEscapeButton(no);
    } else {
        QPushButton* aceptar = cuadro.addButton(QMessageBox::Ok);
        aceptar->setText(QStringLiteral("Aceptar"));
        cuadro.setDefaultButton(aceptar);
        cuadro.setEscapeButton(aceptar);
    }
    {
        // The inner block ends the guard's life as soon as the modal loop returns, before the
        // answer is worked out.
        VentanaActivaGuardia guardia;
        cuadro.exec();
    }
    if (estilo != EstiloMsg::Pregunta) return Respuesta::Aceptar;
    return cuadro.clickedButton() == si ? Respuesta::Si : Respuesta::No;
}

namespace {

// Las traducciones de Qt son del castellano de España: sus diálogos dicen "fichero" donde aquí
// se dice "archivo" (las dos palabras son masculinas, la frase no cambia).
class TraduccionRioplatense : public QTranslator {
public:
    explicit TraduccionRioplatense(QObject* padre) : QTranslator(padre) {}

    QString translate(const char* contexto, const char* texto, const char* desambiguacion,
                      int n) const override {
        QString t = QTranslator::translate(contexto, texto, desambiguacion, n);
        // One case-insensitive test without the initial letter lets texts lacking the word skip
        // the three replacements. A null result, which tells Qt there is no translation, also
        // passes through unchanged.
        if (t.contains(u"ichero", Qt::CaseInsensitive)) {
            t.replace(QStringLiteral("fichero"), QStringLiteral("archivo"));
            t.replace(QStringLiteral("Fichero"), QStringLiteral("Archivo"));
            t.replace(QStringLiteral("FICHERO"), QStringLiteral("ARCHIVO"));
        }
        return t;
    }
};

} // namespace

bool InstalarTraduccionesQt(QApplication& app) {
    // fechas, números y nombres de tipos de archivo de los diálogos de Qt, como en la Argentina,
    // cualquiera sea el idioma del escritorio
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // installTranslator() does not take ownership; the application, as parent, deletes the
    // translator.
    auto* traductor = new TraduccionRioplatense(&app);
    // The default locale set above stays in force even if this load fails and the function returns
    // false.
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    app.installTranslator(traductor);
    return true;
}
