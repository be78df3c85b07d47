<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KCfgDevice</name>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Read device failed</source>
        <translation>Ошибка чтения прибора</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Write device failed</source>
        <translation>Ошибка записи в прибор</translation>
    </message>
    <message>
        <source>Hardware fault or protocol error</source>
        <translation>Аппаратный сбой или ошибка протокола</translation>
    </message>
    <message>
        <source>Incompatible config file</source>
        <translation>Несовместимый файл конфигурации</translation>
    </message>
    <message>
        <source>Read config failed</source>
        <translation>Ошибка чтения конфигурации</translation>
    </message>
</context>
<context>
    <name>KDevice</name>
    <message>
        <source>Firmware upgrade failed: this build of the program holds no firmware key for %1 devices</source>
        <translation>Не удалось обновить прошивку: в этой сборке программы нет ключа прошивки для устройств %1</translation>
    </message>
</context>
</TS>
