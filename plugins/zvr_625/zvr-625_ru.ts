<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KZVR625</name>
    <message>
        <source>Compared</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Optical transmitter settings</source>
        <translation>Настройки оптического передатчика</translation>
    </message>
    <message>
        <source>Commutation</source>
        <translation>Коммутация</translation>
    </message>
    <message>
        <source>Source of data to transmit into optical fiber</source>
        <translation>Источник данных для передачи в оптическое волокно</translation>
    </message>
    <message>
        <source>!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare 1</source>
        <translation>Сравнение 1</translation>
    </message>
    <message>
        <source>Line coding</source>
        <translation>Кодирование линии</translation>
    </message>
    <message>
        <source>Transmitted data frame format</source>
        <translation>Формат кадра передаваемых данных</translation>
    </message>
    <message>
        <source>Optical receiver settings</source>
        <translation>Настройки оптического приёмника</translation>
    </message>
    <message>
        <source>Destination of data received from optical fiber</source>
        <translation>Получатель данных, принятых из оптического волокна</translation>
    </message>
    <message>
        <source>Received data frame format</source>
        <translation>Формат кадра принимаемых данных</translation>
    </message>
    <message>
        <source>Port settings</source>
        <translation>Настройки портов</translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation>Порт 1</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>Порт 2</translation>
    </message>
    <message>
        <source>UART settings</source>
        <translation>Настройки UART</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Скорость обмена</translation>
    </message>
    <message>
        <source>Data baud rate</source>
        <translation>Скорость передачи данных</translation>
    </message>
    <message>
        <source>2400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>38400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>57600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>115200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>230400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>460800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>921600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit count</source>
        <translation>Число бит</translation>
    </message>
    <message>
        <source>Data word significant bits count</source>
        <translation>Число значащих бит слова данных</translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>9 bit</source>
        <translation>9 бит</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Чётность</translation>
    </message>
    <message>
        <source>Data word parity check</source>
        <translation>Контроль чётности слова данных</translation>
    </message>
    <message>
        <source>No parity</source>
        <translation>Без контроля</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечётный</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чётный</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Стоп-биты</translation>
    </message>
    <message>
        <source>Data word stop bits count</source>
        <translation>Число стоп-бит слова данных</translation>
    </message>
    <message>
        <source>1 bit</source>
        <translation>1 бит</translation>
    </message>
    <message>
        <source>2 bit</source>
        <translation>2 бита</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Протокол</translation>
    </message>
    <message>
        <source>Serial line protocol</source>
        <translation>Протокол последовательной линии</translation>
    </message>
    <message>
        <source>RS-232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS-485</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Device role on the link</source>
        <translation>Роль устройства в линии связи</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Ведомый</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>SPI settings</source>
        <translation>Настройки SPI</translation>
    </message>
    <message>
        <source>16 bit</source>
        <translation>16 бит</translation>
    </message>
    <message>
        <source>Safe state</source>
        <translation>Безопасное состояние</translation>
    </message>
    <message>
        <source>Is used</source>
        <translation>Используется</translation>
    </message>
    <message>
        <source>Should device set outputs into distinct state when link is lost?</source>
        <translation>Должно ли устройство переводить выходы в заданное состояние при потере связи?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Выходы</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Входы</translation>
    </message>
    <message>
        <source>Port 1 contains a galvanic isolation and can only work on the ouput.</source>
        <translation>Порт 1 содержит гальваническую развязку и может работать только на выход.</translation>
    </message>
    <message>
        <source>Port 1 contains a galvanic isolation and can only work on the input.</source>
        <translation>Порт 1 содержит гальваническую развязку и может работать только на вход.</translation>
    </message>
    <message>
        <source>Port 1 is implemented without galvanic isolation.</source>
        <translation>Порт 1 выполнен без гальванической развязки.</translation>
    </message>
    <message>
        <source> Port 2 contains a galvanic isolation and can only work on the ouput.</source>
        <translation> Порт 2 содержит гальваническую развязку и может работать только на выход.</translation>
    </message>
    <message>
        <source> Port 2 contains a galvanic isolation and can only work on the input.</source>
        <translation> Порт 2 содержит гальваническую развязку и может работать только на вход.</translation>
    </message>
    <message>
        <source> Port 2 is implemented without galvanic isolation.</source>
        <translation> Порт 2 выполнен без гальванической развязки.</translation>
    </message>
    <message>
        <source> The device contains only an optical receiver.</source>
        <translation> Устройство содержит только оптический приёмник.</translation>
    </message>
    <message>
        <source> The device contains only an optical transmitter.</source>
        <translation> Устройство содержит только оптический передатчик.</translation>
    </message>
    <message>
        <source> The device contains both an optical receiver and an optical transmitter.</source>
        <translation> Устройство содержит оптический приёмник и оптический передатчик.</translation>
    </message>
    <message>
        <source>Two ports</source>
        <translation>Два порта</translation>
    </message>
    <message>
        <source>UART</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No delimiter</source>
        <translation>Без разделителя</translation>
    </message>
    <message>
        <source>7 bit with delimiter</source>
        <translation>7 бит с разделителем</translation>
    </message>
    <message>
        <source>8 bit with delimiter with recovery</source>
        <translation>8 бит с разделителем с восстановлением</translation>
    </message>
    <message>
        <source>16 bit with delimiter with recovery</source>
        <translation>16 бит с разделителем с восстановлением</translation>
    </message>
    <message>
        <source>8 bit with delimiter with majority</source>
        <translation>8 бит с разделителем с мажорированием</translation>
    </message>
    <message>
        <source>8 bit with delimiter with recovery with majority</source>
        <translation>8 бит с разделителем с восстановлением с мажорированием</translation>
    </message>
    <message>
        <source>16 bit with delimiter with recovery with majority</source>
        <translation>16 бит с разделителем с восстановлением с мажорированием</translation>
    </message>
</context>
<context>
    <name>KZVR625Plug</name>
    <message>
        <source>ZVR-625-</source>
        <translation>ZVR-625-</translation>
    </message>
    <message>
        <source>ZVR-625</source>
        <translation>ZVR-625</translation>
    </message>
    <message>
        <source>The ZVR-625-XXX devices are optical transceivers of discrete and pulsed signals. When using special adapters, they ensure the transmission of data coming through the channels UART, SPI, RS-485.</source>
        <translation>Устройства ZVR-625-XXX — оптические приёмопередатчики дискретных и импульсных сигналов. С помощью специальных адаптеров они обеспечивают передачу данных, поступающих по каналам UART, SPI, RS-485.</translation>
    </message>
</context>
</TS>
