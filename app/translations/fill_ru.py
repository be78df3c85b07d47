#!/usr/bin/env python3
"""Fills the Russian texts known for the program into core_ru.ts.

The program shows the texts of the common library and of the transports too
(error titles, file filters, "NA" for a version not read), so they are
collected here with the window's own.

Run after lupdate has added new source texts:
    lupdate -no-obsolete -locations none app/*.cpp app/*.h app/*.ui common comm \
        -ts app/translations/core_ru.ts
    python3 app/translations/fill_ru.py
Texts without an entry here stay unfinished and show in English.
"""
import os
import xml.etree.ElementTree as ET

RU = {
    "Device configurator": "Конфигуратор устройств",
    "Configuration jumpers position": "Положение перемычек конфигурации",
    "Device name": "Название устройства",
    "firmware": "прошивка",
    "serial number": "серийный номер",
    "bootloader": "загрузчик",
    "fake": "нет",
    "Exit from configurator": "Выйти из конфигуратора",
    "Exit": "Выход",
    "Step back": "Вернуться назад",
    "Back": "Назад",
    "User settings": "Настройки пользователя",
    "Settings": "Настройки",
    "Read configuration file": "Прочитать файл конфигурации",
    "Open file": "Открыть файл",
    "Save configuration file": "Сохранить файл конфигурации",
    "Save file": "Сохранить файл",
    "Restore default configuration data": "Восстановить конфигурацию по умолчанию",
    "Reset defaults": "По умолчанию",
    "Show/hide advanced settings": "Показать/скрыть дополнительные настройки",
    "Advanced settings": "Дополнительные настройки",
    "Compare current configuration": "Сравнить текущую конфигурацию",
    "Compare configuration": "Сравнить конфигурацию",
    "Compare current configuration to configuration file": "Сравнить текущую конфигурацию с файлом конфигурации",
    "current to file": "с файлом",
    "Compare current configuration to device configuration": "Сравнить текущую конфигурацию с конфигурацией устройства",
    "current to device": "с устройством",
    "Get configuration from device": "Получить конфигурацию из устройства",
    "Read device": "Прочитать устройство",
    "Upload configuration into device": "Записать конфигурацию в устройство",
    "Write device": "Записать устройство",
    "Upgrade device firmware": "Обновить прошивку устройства",
    "Firmware upgrade": "Обновление прошивки",
    "Set new serial number to device": "Записать в устройство новый серийный номер",
    "Set serial number": "Серийный номер",
    "Read binary data from file": "Прочитать двоичные данные из файла",
    "Write binary data to file": "Записать двоичные данные в файл",
    "Version": "Версия",
    "dumb": "нет",
    "Error": "Ошибка",
    "Cancel": "Отмена",
    "Unable to write data to settings file": "Не удалось записать данные в файл настроек",
    "Attention!": "Внимание!",
    "To make the changes take effect, restart the program.": "Чтобы изменения вступили в силу, перезапустите программу.",
    "Read configuration data from connected device automatically": "Автоматически читать конфигурацию подключённого устройства",
    "Enable main window size reducing": "Разрешить уменьшение главного окна",
    "Use english language": "Использовать английский язык",
    "Devices": "Устройства",
    "Device connected": "Устройство подключено",
    "The device %1 with serial number %2 was connected.": "Подключено устройство %1 с серийным номером %2.",
    "Connected to Serial": "Подключено к последовательному порту",
    "Connected to USB": "Подключено к USB",
    "configure this device": "настроить это устройство",
    "be more specific": "подробнее",
    "be less specific": "свернуть",
    "Plugin loading: ": "Загрузка модулей: ",
    "Do not use the serial port": "Не использовать последовательный порт",
    "Select serial port": "Выберите последовательный порт",
    "Unable to use port %1. Probably it is used by other program.": "Не удалось открыть порт %1. Вероятно, он занят другой программой.",
    "Connected device": "Подключённое устройство",
    "NA": "н/д",
    "Your configuration is modified": "Конфигурация изменена",
    "Configiration changes is not saved. Are you sure you want to proceed?": "Изменения конфигурации не сохранены. Продолжить?",
    "Configuration data checking": "Проверка данных конфигурации",
    "Configuration file data is probably incorrect. Are you sure you want to use this data?": "Данные файла конфигурации, вероятно, неверны. Использовать эти данные?",
    "Configuration file data is incorrect.": "Данные файла конфигурации неверны.",
    "Select firmware file": "Выберите файл прошивки",
    "New serial number:": "Новый серийный номер:",
    "Password:": "Пароль:",
    "Serial number setting": "Запись серийного номера",
    "Unable to write file \"%1\".": "Не удалось записать файл \"%1\".",
    "No service password is set; the serial number cannot be written.": "Сервисный пароль не задан; серийный номер записать нельзя.",
    "The file \"%1\" is too large to be a configuration file (%2 bytes; the limit is %3 bytes).": "Файл \"%1\" слишком велик для файла конфигурации (%2 байт; предел %3 байт).",
    "The file \"%1\" is too large to be a firmware file (%2 bytes; the limit is %3 bytes).": "Файл \"%1\" слишком велик для файла прошивки (%2 байт; предел %3 байт).",
    "The file \"%1\" is too large to be a dump (%2 bytes; the limit is %3 bytes).": "Файл \"%1\" слишком велик для дампа (%2 байт; предел %3 байт).",
    "Unable to read file \"%1\": %2.": "Не удалось прочитать файл \"%1\": %2.",
    "Unable to write file \"%1\": %2.": "Не удалось записать файл \"%1\": %2.",
    "Is a folder": "Это папка",
    "Not a regular file": "Это не обычный файл",
    "Reading it would wait for data that may never come": "Чтение ожидало бы данных, которые могут так и не прийти",
    "Device settings": "Настройки устройства",
    "ZVR firmware (*.fw)": "Прошивка ZVR (*.fw)",
    "File corresponds to another type of device": "Файл предназначен для другого типа устройства",
    "Firmware upgraded successfully": "Прошивка успешно обновлена",
    "Firmware upgrade failed": "Не удалось обновить прошивку",
    "File has not suitable firmware kind": "В файле нет прошивки подходящего вида",
    "Configuration (*.cfg)": "Конфигурация (*.cfg)",
    "All files (*.*)": "Все файлы (*.*)",
    "deprecated": "устаревшее",
    "Device image": "Изображение устройства",
}

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "core_ru.ts")
tree = ET.parse(path)
for message in tree.iter("message"):
    source = message.find("source").text or ""
    translation = message.find("translation")
    if source in RU:
        translation.text = RU[source]
        translation.attrib.pop("type", None)
tree.write(path, encoding="utf-8", xml_declaration=True)
