# Qt window services: message box, busy pointer, windows.
