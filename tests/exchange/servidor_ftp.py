# Servidor FTP de las pruebas, sobre pyftpdlib, sólo en la interfaz local.
#
#   servidor_ftp.py CARPETA USUARIO ARCHIVO_CLAVE REGISTRO
#
# USUARIO puede todo en CARPETA; "lector", con la misma clave, sólo puede leer. La clave se lee
# de ARCHIVO_CLAVE (no va en la línea de órdenes). Escucha en un puerto libre que elige el
# sistema y, ya escuchando, escribe "PUERTO <n>" en la salida. Cada orden recibida queda en
# REGISTRO, una por línea (la de PASS sin su argumento). Por la entrada acepta "CORTAR": corta
# las conexiones de control abiertas y responde "CORTADAS". Termina al cerrarse su entrada.
import logging
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    carpeta, usuario, archivo_clave, registro = sys.argv[1:5]
    with open(archivo_clave, encoding="utf-8") as f:
        clave = f.read()

    logging.basicConfig(level=logging.WARNING)
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, clave, carpeta, perm="elradfmwMT")
    autorizador.add_user("lector", clave, carpeta, perm="elr")

    salida_registro = open(registro, "a", encoding="utf-8", buffering=1)

    class Manejador(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            salida_registro.write("PASS\n" if cmd == "PASS" else line + "\n")
            return super().pre_process_command(line, cmd, arg)

    Manejador.authorizer = autorizador
    Manejador.timeout = 60

    servidor = FTPServer(("127.0.0.1", 0), Manejador)

    # Termina cuando quien lo lanzó cierra la entrada (o muere).
    def vigilar_entrada():
        for linea in sys.stdin:
            if linea.strip() == "CORTAR":
                for manejador in list(servidor.ioloop.socket_map.values()):
                    if isinstance(manejador, FTPHandler):
                        try:
                            manejador.socket.shutdown(socket.SHUT_RDWR)
                        except OSError:
                            pass
                print("CORTADAS", flush=True)
        os._exit(0)

    threading.Thread(target=vigilar_entrada, daemon=True).start()

    print("PUERTO %d" % servidor.address[1], flush=True)
    servidor.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
