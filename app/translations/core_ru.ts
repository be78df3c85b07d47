<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ru_RU">
<context>
    <name>KAbstractDeviceTile</name>
    <message>
        <source>be more specific</source>
        <translation>подробнее</translation>
    </message>
    <message>
        <source>be less specific</source>
        <translation>свернуть</translation>
    </message>
</context>
<context>
    <name>KAnyDeviceTile</name>
    <message>
        <source>tile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>QPushButton {
padding:0px;
margin:0px;
text-align:right;
}
QTextBrowser {
font-size: 12pt;
background: solid rgba(255, 255, 255, 0);
}</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>color: rgb(2, 90, 160);
font-size: 26pt;
font-weight: bold;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>color: rgb(2, 90, 160);
font-weight: bold;
font-size: 10pt;</source>
        <translation type="unfinished" />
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
        <source>00000000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>bootloader</source>
        <translation>загрузчик</translation>
    </message>
    <message>
        <source>Configuration jumpers position</source>
        <translation>Положение перемычек конфигурации</translation>
    </message>
    <message>
        <source>margin-top: 3px;
margin-bottom: 3px;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Device image</source>
        <translation>Изображение устройства</translation>
    </message>
    <message>
        <source>font-size: 12pt;
margin-top: 3px;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>One
Two
Three
Four</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select serial port</source>
        <translation>Выберите последовательный порт</translation>
    </message>
    <message>
        <source>button</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KConnDevInfoTile</name>
    <message>
        <source>Form</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Connected device</source>
        <translation>Подключённое устройство</translation>
    </message>
    <message>
        <source>color: rgb(2, 90, 160);
font-size: 20pt;
font-weight: bold;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>dummy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>color: rgb(2, 90, 160);
font-weight: bold;
font-size: 10pt;</source>
        <translation type="unfinished" />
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
        <source>00000000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>bootloader</source>
        <translation>загрузчик</translation>
    </message>
    <message>
        <source>Configuration jumpers position</source>
        <translation>Положение перемычек конфигурации</translation>
    </message>
</context>
<context>
    <name>KDevice</name>
    <message>
        <source>Device settings</source>
        <translation>Настройки устройства</translation>
    </message>
    <message>
        <source>ZVR firmware (*.fw)</source>
        <translation>Прошивка ZVR (*.fw)</translation>
    </message>
    <message>
        <source>File corresponds to another type of device</source>
        <translation>Файл предназначен для другого типа устройства</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Firmware upgraded successfully</source>
        <translation>Прошивка успешно обновлена</translation>
    </message>
    <message>
        <source>Firmware upgrade failed</source>
        <translation>Не удалось обновить прошивку</translation>
    </message>
    <message>
        <source>Configuration (*.cfg)</source>
        <translation>Конфигурация (*.cfg)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
    <message>
        <source>File has not suitable firmware kind</source>
        <translation>В файле нет прошивки подходящего вида</translation>
    </message>
</context>
<context>
    <name>KSerialRootTile</name>
    <message>
        <source>Do not use the serial port</source>
        <translation>Не использовать последовательный порт</translation>
    </message>
    <message>
        <source>Unable to use port %1. Probably it is used by other program.</source>
        <translation>Не удалось открыть порт %1. Вероятно, он занят другой программой.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>KSettingsFile</name>
    <message>
        <source>Line %1 opens a quotation mark that is never closed, so the rest of the file reads as one value</source>
        <translation>Строка %1 открывает кавычку, которая нигде не закрыта, и весь остаток файла читается как одно значение</translation>
    </message>
    <message>
        <source>Line %1 ends the file with a backslash, which would join the next line to it</source>
        <translation>Строка %1 завершает файл обратной косой чертой, которая присоединила бы к ней следующую строку</translation>
    </message>
    <message>
        <source>Read back, the changed file would not give the new value of &quot;%1&quot;</source>
        <translation>Изменённый файл при чтении не дал бы нового значения &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Read back, the changed file would also change &quot;%1&quot;</source>
        <translation>Изменённый файл при чтении изменил бы и &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>KTarvo</name>
    <message>
        <source>deprecated</source>
        <translation>устаревшее</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The device %1 with serial number %2 was connected.</source>
        <translation>Подключено устройство %1 с серийным номером %2.</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Устройство подключено</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>configure this device</source>
        <translation>настроить это устройство</translation>
    </message>
    <message>
        <source>Connected to Serial</source>
        <translation>Подключено к последовательному порту</translation>
    </message>
    <message>
        <source>Connected to USB</source>
        <translation>Подключено к USB</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>н/д</translation>
    </message>
</context>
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
    <name>TNumberDialog</name>
    <message>
        <source>New serial number:</source>
        <translation>Новый серийный номер:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Serial number setting</source>
        <translation>Запись серийного номера</translation>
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
    <message>
        <source>Your configuration is modified</source>
        <translation>Конфигурация изменена</translation>
    </message>
    <message>
        <source>Configiration changes is not saved. Are you sure you want to proceed?</source>
        <translation>Изменения конфигурации не сохранены. Продолжить?</translation>
    </message>
    <message>
        <source>Plugin loading: </source>
        <translation>Загрузка модулей: </translation>
    </message>
    <message>
        <source>be more specific</source>
        <translation>подробнее</translation>
    </message>
    <message>
        <source>Unable to write file "%1".</source>
        <translation>Не удалось записать файл "%1".</translation>
    </message>
    <message>
        <source>Configuration data checking</source>
        <translation>Проверка данных конфигурации</translation>
    </message>
    <message>
        <source>Configuration file data is probably incorrect. Are you sure you want to use this data?</source>
        <translation>Данные файла конфигурации, вероятно, неверны. Использовать эти данные?</translation>
    </message>
    <message>
        <source>Configuration file data is incorrect.</source>
        <translation>Данные файла конфигурации неверны.</translation>
    </message>
    <message>
        <source>Select firmware file</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>Serial number setting</source>
        <translation>Запись серийного номера</translation>
    </message>
    <message>
        <source>No service password is set; the serial number cannot be written.</source>
        <translation>Сервисный пароль не задан; серийный номер записать нельзя.</translation>
    </message>
    <message>
        <source>The file "%1" is too large to be a configuration file (%2 bytes; the limit is %3 bytes).</source>
        <translation>Файл "%1" слишком велик для файла конфигурации (%2 байт; предел %3 байт).</translation>
    </message>
    <message>
        <source>The file "%1" is too large to be a firmware file (%2 bytes; the limit is %3 bytes).</source>
        <translation>Файл "%1" слишком велик для файла прошивки (%2 байт; предел %3 байт).</translation>
    </message>
    <message>
        <source>The file "%1" is too large to be a dump (%2 bytes; the limit is %3 bytes).</source>
        <translation>Файл "%1" слишком велик для дампа (%2 байт; предел %3 байт).</translation>
    </message>
    <message>
        <source>Is a folder</source>
        <translation>Это папка</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>Reading it would wait for data that may never come</source>
        <translation>Чтение ожидало бы данных, которые могут так и не прийти</translation>
    </message>
    <message>
        <source>Unable to write file "%1": %2.</source>
        <translation>Не удалось записать файл "%1": %2.</translation>
    </message>
    <message>
        <source>Unable to read file "%1": %2.</source>
        <translation>Не удалось прочитать файл "%1": %2.</translation>
    </message>
</context>
</TS>