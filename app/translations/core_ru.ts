<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru_RU">
<context>
    <name>TConfigDialog</name>
    <message>
        <source>Read configuration data from connected device automatically</source>
        <translation>Автоматически читать конфигурацию подключённого устройства</translation>
    </message>
    <message>
        <source>Enable main window size reducing</source>
        <translation>Разрешить уменьшение главного окна</translation>
    </message>
    <message>
        <source>Use english language</source>
        <translation>Использовать английский язык</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>Настройки пользователя</translation>
    </message>
</context>
<context>
    <name>TDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Device configurator</source>
        <translation>Конфигуратор устройств</translation>
    </message>
    <message>
        <source>Configuration jumpers position</source>
        <translation>Положение перемычек конфигурации</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>firmware</source>
        <translation>прошивка</translation>
    </message>
    <message>
        <source>fake</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>serial number</source>
        <translation>серийный номер</translation>
    </message>
    <message>
        <source>bootloader</source>
        <translation>загрузчик</translation>
    </message>
    <message>
        <source>Exit from configurator</source>
        <translation>Выйти из конфигуратора</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Вернуться назад</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>Настройки пользователя</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Read configuration file</source>
        <translation>Прочитать файл конфигурации</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Save configuration file</source>
        <translation>Сохранить файл конфигурации</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Restore default configuration data</source>
        <translation>Восстановить конфигурацию по умолчанию</translation>
    </message>
    <message>
        <source>Reset defaults</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Show/hide advanced settings</source>
        <translation>Показать/скрыть дополнительные настройки</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>Compare current configuration</source>
        <translation>Сравнить текущую конфигурацию</translation>
    </message>
    <message>
        <source>Compare configuration</source>
        <translation>Сравнить конфигурацию</translation>
    </message>
    <message>
        <source>Compare current configuration to configuration file</source>
        <translation>Сравнить текущую конфигурацию с файлом конфигурации</translation>
    </message>
    <message>
        <source>current to file</source>
        <translation>с файлом</translation>
    </message>
    <message>
        <source>Compare current configuration to device configuration</source>
        <translation>Сравнить текущую конфигурацию с конфигурацией устройства</translation>
    </message>
    <message>
        <source>current to device</source>
        <translation>с устройством</translation>
    </message>
    <message>
        <source>Get configuration from device</source>
        <translation>Получить конфигурацию из устройства</translation>
    </message>
    <message>
        <source>Read device</source>
        <translation>Прочитать устройство</translation>
    </message>
    <message>
        <source>Upload configuration into device</source>
        <translation>Записать конфигурацию в устройство</translation>
    </message>
    <message>
        <source>Write device</source>
        <translation>Записать устройство</translation>
    </message>
    <message>
        <source>Upgrade device firmware</source>
        <translation>Обновить прошивку устройства</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Set new serial number to device</source>
        <translation>Записать в устройство новый серийный номер</translation>
    </message>
    <message>
        <source>Set serial number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Read binary data from file</source>
        <translation>Прочитать двоичные данные из файла</translation>
    </message>
    <message>
        <source>Write binary data to file</source>
        <translation>Записать двоичные данные в файл</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>dumb</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Unable to write data to settings file</source>
        <translation>Не удалось записать данные в файл настроек</translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>To make the changes take effect, restart the program.</source>
        <translation>Чтобы изменения вступили в силу, перезапустите программу.</translation>
    </message>
</context>
</TS>