<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>KAnIODevice</name>
    <message>
        <source>Unable to read the configuration data</source>
        <translation>Не удалось прочитать данные конфигурации</translation>
    </message>
    <message>
        <source>Configuration checksum is incorrect! The stored in device settings are probably damaged</source>
        <translation>Неверная контрольная сумма конфигурации! Сохранённые в приборе настройки, вероятно, повреждены</translation>
    </message>
    <message>
        <source>unable to make the piecewise linear approximation table</source>
        <translation>не удалось построить таблицу кусочно-линейной аппроксимации</translation>
    </message>
    <message>
        <source>incorrect connection type for resistance sensor</source>
        <translation>неверный тип подключения датчика сопротивления</translation>
    </message>
    <message>
        <source>high limit of ADC range is exceeded</source>
        <translation>превышен верхний предел диапазона АЦП</translation>
    </message>
    <message>
        <source>sensor type is incorrect</source>
        <translation>неверный тип датчика</translation>
    </message>
    <message>
        <source>ADC gain is incorrect</source>
        <translation>неверный коэффициент усиления АЦП</translation>
    </message>
    <message>
        <source>Channel %1: </source>
        <translation>Канал %1: </translation>
    </message>
    <message>
        <source>. The device may not work properly. Write data to device?</source>
        <translation>. Прибор может работать неправильно. Записать данные в прибор?</translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Unable to linearize. Change upper or lower limit of the channel %1.</source>
        <translation>Линеаризация невозможна. Измените верхний или нижний предел канала %1.</translation>
    </message>
    <message>
        <source>Hardware fault or protocol error</source>
        <translation>Аппаратный сбой или ошибка протокола</translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation> Ом</translation>
    </message>
    <message>
        <source> mV</source>
        <translation> мВ</translation>
    </message>
    <message>
        <source>T, °C</source>
        <translation>T, °C</translation>
    </message>
    <message>
        <source>U, mV</source>
        <translation>U, мВ</translation>
    </message>
    <message>
        <source>R, Ohm</source>
        <translation>R, Ом</translation>
    </message>
    <message>
        <source>%1 min, %2</source>
        <translation>%1 мин, %2</translation>
    </message>
    <message>
        <source>%1о, %2</source>
        <translation>%1о, %2</translation>
    </message>
    <message>
        <source>%1 max, %2</source>
        <translation>%1 макс, %2</translation>
    </message>
    <message>
        <source>Test points</source>
        <translation>Контрольные точки</translation>
    </message>
    <message>
        <source>Test points for comp. temperature 0 °C</source>
        <translation>Контрольные точки при темп. компенсации 0 °C</translation>
    </message>
</context>
<context>
    <name>KSerial</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;UART settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Настройки UART&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Compared</source>
        <translation>Сравнение</translation>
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
        <source>!!!</source>
        <translation>!!!</translation>
    </message>
    <message>
        <source>Compare 1</source>
        <translation>Сравнение 1</translation>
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
        <source>9 bit</source>
        <translation>9 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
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
        <translation>Нет</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Чёт</translation>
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
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Serial line interface</source>
        <translation>Интерфейс последовательной линии</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Device role on the link</source>
        <translation>Роль прибора на линии</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Ведомый</translation>
    </message>
    <message>
        <source>Line terminator</source>
        <translation>Терминатор линии</translation>
    </message>
    <message>
        <source>Internal 120 Ohm resistance</source>
        <translation>Внутренний резистор 120 Ом</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключён</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключён</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Modbus settings&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Настройки Modbus&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Slave address</source>
        <translation>Адрес ведомого</translation>
    </message>
    <message>
        <source>Interframe interval</source>
        <translation>Межкадровый интервал</translation>
    </message>
    <message>
        <source>Maximum value of pause between two bytes of the frame</source>
        <translation>Наибольшая пауза между двумя байтами кадра</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> байт</translation>
    </message>
    <message>
        <source>CRC errors reaction</source>
        <translation>Реакция на ошибки CRC</translation>
    </message>
    <message>
        <source>LED indication and top level transmission of Modbus master CRC errors</source>
        <translation>Индикация светодиодом и передача на верхний уровень ошибок CRC ведущего Modbus</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Link checking</source>
        <translation>Контроль связи</translation>
    </message>
    <message>
        <source>Master activity checking</source>
        <translation>Контроль активности ведущего</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Link break timeout</source>
        <translation>Тайм-аут обрыва связи</translation>
    </message>
    <message>
        <source>Maximum waiting time for a package to arrive</source>
        <translation>Наибольшее время ожидания пакета</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>Fault status reset</source>
        <translation>Сброс статуса неисправности</translation>
    </message>
    <message>
        <source>Reset mode of fault status in Modbus cell</source>
        <translation>Режим сброса статуса неисправности в ячейке Modbus</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>By cell reading</source>
        <translation>По чтению ячейки</translation>
    </message>
</context>
<context>
    <name>KTOOLS</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Table parameters&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Параметры таблицы&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Phisical type of sensor connected</source>
        <translation>Физический тип подключенного датчика</translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation>Характеристика</translation>
    </message>
    <message>
        <source>Characteristic of temperature sensor</source>
        <translation>Характеристика датчика температуры</translation>
    </message>
    <message>
        <source>Base resistance</source>
        <translation>Базовое сопротивление</translation>
    </message>
    <message>
        <source>Sensor base resistance</source>
        <translation>Базовое сопротивление датчика</translation>
    </message>
    <message>
        <source>50 Ohm</source>
        <translation>50 Ом</translation>
    </message>
    <message>
        <source>100 Ohm</source>
        <translation>100 Ом</translation>
    </message>
    <message>
        <source>T max</source>
        <translation>T max</translation>
    </message>
    <message>
        <source>Upper bound on temperature</source>
        <translation>Верхняя граница температуры</translation>
    </message>
    <message>
        <source> °C</source>
        <translation> °C</translation>
    </message>
    <message>
        <source>T min</source>
        <translation>T min</translation>
    </message>
    <message>
        <source>Lower bound on temperature</source>
        <translation>Нижняя граница температуры</translation>
    </message>
    <message>
        <source>V max</source>
        <translation>U max</translation>
    </message>
    <message>
        <source>Upper bound on voltage</source>
        <translation>Верхняя граница напряжения</translation>
    </message>
    <message>
        <source> mV</source>
        <translation> мВ</translation>
    </message>
    <message>
        <source>V min</source>
        <translation>U min</translation>
    </message>
    <message>
        <source>Lower bound on voltage</source>
        <translation>Нижняя граница напряжения</translation>
    </message>
    <message>
        <source>R max</source>
        <translation>R max</translation>
    </message>
    <message>
        <source>Upper bound on resistance</source>
        <translation>Верхняя граница сопротивления</translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation> Ом</translation>
    </message>
    <message>
        <source>R min</source>
        <translation>R min</translation>
    </message>
    <message>
        <source>Lower bound on resistance</source>
        <translation>Нижняя граница сопротивления</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Output signal polarity</source>
        <translation>Полярность выходного сигнала</translation>
    </message>
    <message>
        <source>4..20 mA</source>
        <translation>4..20 мА</translation>
    </message>
    <message>
        <source>20..4 mA</source>
        <translation>20..4 мА</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Calculator&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Калькулятор&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device input</source>
        <translation>&lt;b&gt;&lt;i&gt;Вход прибора</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Set input temperature</source>
        <translation>Задайте входную температуру</translation>
    </message>
    <message>
        <source>Input value</source>
        <translation>Входное значение</translation>
    </message>
    <message>
        <source>Set physical input value</source>
        <translation>Задайте физическое входное значение</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Compensation</source>
        <translation>&lt;b&gt;&lt;i&gt;Компенсация</translation>
    </message>
    <message>
        <source>Compensation temperature</source>
        <translation>Темп. компенсации</translation>
    </message>
    <message>
        <source>Set compensation temperature</source>
        <translation>Задайте температуру компенсации</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device output</source>
        <translation>&lt;b&gt;&lt;i&gt;Выход прибора</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;i&gt;Device output (compensated)</source>
        <translation>&lt;b&gt;&lt;i&gt;Выход прибора (с компенсацией)</translation>
    </message>
    <message>
        <source>Output max value</source>
        <translation>Максимум выхода</translation>
    </message>
    <message>
        <source>Output value</source>
        <translation>Значение выхода</translation>
    </message>
    <message>
        <source>Set output value</source>
        <translation>Задайте значение выхода</translation>
    </message>
    <message>
        <source> [set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Output min value</source>
        <translation>Минимум выхода</translation>
    </message>
    <message>
        <source>[Test points] [remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reference points table</source>
        <translation>Таблица контрольных точек</translation>
    </message>
    <message>
        <source>[T] [remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>[R][remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>[Imin][remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>[I0][remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>[Imax][remark, set by code]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Test point count</source>
        <translation>Число контрольных точек</translation>
    </message>
    <message>
        <source>Number of table rows (equidistant)</source>
        <translation>Число строк таблицы (равномерно)</translation>
    </message>
    <message>
        <source>Border offset</source>
        <translation>Отступ от границ</translation>
    </message>
    <message>
        <source>Offset of top and bottom endge of the set range</source>
        <translation>Отступ от верхней и нижней границ заданного диапазона</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
</context>
<context>
    <name>KZVRx7x</name>
    <message>
        <source>Compared</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Input mode</source>
        <translation>Режим входа</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>!!!</source>
        <translation>!!!</translation>
    </message>
    <message>
        <source>Compare 1</source>
        <translation>Сравнение 1</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Physical type of sensor connected</source>
        <translation>Физический тип подключенного датчика</translation>
    </message>
    <message>
        <source>Characteristic</source>
        <translation>Характеристика</translation>
    </message>
    <message>
        <source>Characteristic of temperature sensor</source>
        <translation>Характеристика датчика температуры</translation>
    </message>
    <message>
        <source>Base resistance</source>
        <translation>Базовое сопротивление</translation>
    </message>
    <message>
        <source>Sensor base resistance</source>
        <translation>Базовое сопротивление датчика</translation>
    </message>
    <message>
        <source>50 Ohm</source>
        <translation>50 Ом</translation>
    </message>
    <message>
        <source>100 Ohm</source>
        <translation>100 Ом</translation>
    </message>
    <message>
        <source>T max</source>
        <translation>T max</translation>
    </message>
    <message>
        <source>Upper bound on temperature</source>
        <translation>Верхняя граница температуры</translation>
    </message>
    <message>
        <source> °C</source>
        <translation> °C</translation>
    </message>
    <message>
        <source>T min</source>
        <translation>T min</translation>
    </message>
    <message>
        <source>Lower bound on temperature</source>
        <translation>Нижняя граница температуры</translation>
    </message>
    <message>
        <source>U max</source>
        <translation>U max</translation>
    </message>
    <message>
        <source>Upper bound on voltage</source>
        <translation>Верхняя граница напряжения</translation>
    </message>
    <message>
        <source> mV</source>
        <translation> мВ</translation>
    </message>
    <message>
        <source>U min</source>
        <translation>U min</translation>
    </message>
    <message>
        <source>Lower bound on voltage</source>
        <translation>Нижняя граница напряжения</translation>
    </message>
    <message>
        <source>R max</source>
        <translation>R max</translation>
    </message>
    <message>
        <source>Upper bound on resistance</source>
        <translation>Верхняя граница сопротивления</translation>
    </message>
    <message>
        <source> Ohm</source>
        <translation> Ом</translation>
    </message>
    <message>
        <source>R min</source>
        <translation>R min</translation>
    </message>
    <message>
        <source>Lower bound on resistance</source>
        <translation>Нижняя граница сопротивления</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>Тип подключения</translation>
    </message>
    <message>
        <source>Type of sensor connection</source>
        <translation>Тип подключения датчика</translation>
    </message>
    <message>
        <source>2 wires</source>
        <translation>2 провода</translation>
    </message>
    <message>
        <source>3 wires</source>
        <translation>3 провода</translation>
    </message>
    <message>
        <source>4 wires</source>
        <translation>4 провода</translation>
    </message>
    <message>
        <source>Thermocouple base</source>
        <translation>Тип ТК</translation>
    </message>
    <message>
        <source>Cold junction compensation type</source>
        <translation>Тип компенсации холодного спая</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Встроенная</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ручная</translation>
    </message>
    <message>
        <source>Base temperature</source>
        <translation>Температура ТК</translation>
    </message>
    <message>
        <source>Set cold junction temperature</source>
        <translation>Задайте температуру холодного спая</translation>
    </message>
    <message>
        <source>Wire compensation</source>
        <translation>Компенсация проводов</translation>
    </message>
    <message>
        <source>Sensors wires compensation</source>
        <translation>Компенсация сопротивления проводов датчика</translation>
    </message>
    <message>
        <source>Equivalent temperature</source>
        <translation>Эквивалентная температура</translation>
    </message>
    <message>
        <source>Temperature equivalent to sensor wires resistance</source>
        <translation>Температура, эквивалентная сопротивлению проводов датчика</translation>
    </message>
    <message>
        <source>Wire resistance</source>
        <translation>Сопротивление проводов</translation>
    </message>
    <message>
        <source>Sensor wires resistance</source>
        <translation>Сопротивление проводов датчика</translation>
    </message>
    <message>
        <source>Threshold mode</source>
        <translation>Пороговый режим</translation>
    </message>
    <message>
        <source>Threshold mode of input signal</source>
        <translation>Пороговый режим входного сигнала</translation>
    </message>
    <message>
        <source>High limit</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Low limit</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Both limit</source>
        <translation>Оба порога</translation>
    </message>
    <message>
        <source>High threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>High threshold of input signal</source>
        <translation>Верхний порог входного сигнала</translation>
    </message>
    <message>
        <source>Low threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Low threshold of input signal</source>
        <translation>Нижний порог входного сигнала</translation>
    </message>
    <message>
        <source>Splitting to outputs</source>
        <translation>Разветвление на выходы</translation>
    </message>
    <message>
        <source>Use measured signal on both outputs</source>
        <translation>Измеренный сигнал на оба выхода</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Output signal type</source>
        <translation>Тип выходного сигнала</translation>
    </message>
    <message>
        <source>First remark for current device mode</source>
        <translation>Первое примечание к режиму прибора</translation>
    </message>
    <message>
        <source>Second remark for current device mode</source>
        <translation>Второе примечание к режиму прибора</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Additional settings&lt;/span&gt;&lt;/p&gt;&lt;p align="justify"&gt;Attention! All additional settings must be adjusted by trained personnel. Consult user manual before changing any of the following settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Дополнительные настройки&lt;/span&gt;&lt;/p&gt;&lt;p align="justify"&gt;Внимание! Все дополнительные настройки должен выполнять обученный персонал. Перед их изменением обратитесь к руководству по эксплуатации.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Threshold delay</source>
        <translation>Задержка порога</translation>
    </message>
    <message>
        <source>Delay of threshold action</source>
        <translation>Задержка срабатывания порога</translation>
    </message>
    <message>
        <source> clk</source>
        <translation> такт</translation>
    </message>
    <message>
        <source>Sample frequency</source>
        <translation>Частота выборки</translation>
    </message>
    <message>
        <source>Acquisition frequency of internal ADC</source>
        <translation>Частота опроса встроенного АЦП</translation>
    </message>
    <message>
        <source>Output action</source>
        <translation>Действие выхода</translation>
    </message>
    <message>
        <source>What to set output to?</source>
        <translation>Что выдавать на выход?</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Аналоговый</translation>
    </message>
    <message>
        <source>Discrete</source>
        <translation>Дискретный</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Input filter type</source>
        <translation>Фильтр входа</translation>
    </message>
    <message>
        <source>Type of filter to apply to input data</source>
        <translation>Фильтр входных данных</translation>
    </message>
    <message>
        <source>No filter</source>
        <translation>Без фильтра</translation>
    </message>
    <message>
        <source>Running average</source>
        <translation>Скользящее среднее</translation>
    </message>
    <message>
        <source>Alpha-beta filter</source>
        <translation>Альфа-бета фильтр</translation>
    </message>
    <message>
        <source>Averaging window</source>
        <translation>Окно усреднения</translation>
    </message>
    <message>
        <source>Number of latest measures to average</source>
        <translation>Число последних измерений для усреднения</translation>
    </message>
    <message>
        <source>Filter "power"</source>
        <translation>«Сила» фильтра</translation>
    </message>
    <message>
        <source>The more, the longer the response of the filter</source>
        <translation>Чем больше, тем дольше отклик фильтра</translation>
    </message>
    <message>
        <source>Alpha parameter</source>
        <translation>Параметр альфа</translation>
    </message>
    <message>
        <source>Alpha parameter of α-β filter</source>
        <translation>Параметр альфа α-β фильтра</translation>
    </message>
    <message>
        <source>Beta parameter</source>
        <translation>Параметр бета</translation>
    </message>
    <message>
        <source>Beta parameter of α-β filter</source>
        <translation>Параметр бета α-β фильтра</translation>
    </message>
    <message>
        <source>Glitch filter</source>
        <translation>Фильтр выбросов</translation>
    </message>
    <message>
        <source>Glitch detection algorithm</source>
        <translation>Алгоритм обнаружения выбросов</translation>
    </message>
    <message>
        <source>Glitch max duration</source>
        <translation>Длительность выброса</translation>
    </message>
    <message>
        <source>Glitch duration over than this is not considered a glith</source>
        <translation>Выброс длиннее этого не считается выбросом</translation>
    </message>
    <message>
        <source>Data path schema</source>
        <translation>Схема прохождения сигнала</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Abbreviations:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-size:10pt;"&gt;CJ - cold junction compensation&lt;/span&gt;&lt;/p&gt;&lt;p&gt;DSP - digital signal processing&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600;"&gt;Сокращения:&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-size:10pt;"&gt;ТК - компенсация холодного спая&lt;/span&gt;&lt;/p&gt;&lt;p&gt;ЦОС - цифровая обработка сигнала&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>KZVRx7xDevice</name>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>Канал 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Канал 2</translation>
    </message>
    <message>
        <source>double channel</source>
        <translation>двухканальный</translation>
    </message>
    <message>
        <source>single channel</source>
        <translation>одноканальный</translation>
    </message>
    <message>
        <source>from thermoresistance only</source>
        <translation>только от термосопротивлений</translation>
    </message>
    <message>
        <source>from thermocouple and thermoresistance</source>
        <translation>от термопар и термосопротивлений</translation>
    </message>
    <message>
        <source>universal %1 device. Provides signal reception %2, its linearization</source>
        <translation>универсальный %1 прибор. Обеспечивает приём сигнала %2, его линеаризацию</translation>
    </message>
    <message>
        <source> and conversion into unified signal 4..20 mA.</source>
        <translation> и преобразование в унифицированный сигнал 4..20 мА.</translation>
    </message>
    <message>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>The sensor from configuration is absent in database. Configuration capabilities limited.</source>
        <translation>Датчик из конфигурации отсутствует в базе. Возможности настройки ограничены.</translation>
    </message>
    <message>
        <source>Other channel</source>
        <translation>Другой канал</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Не поддерживается</translation>
    </message>
    <message>
        <source>Range of input signal is too small.</source>
        <translation>Диапазон входного сигнала слишком мал.</translation>
    </message>
    <message>
        <source>Thermocouple compensation configuration is incorrect.</source>
        <translation>Неверно настроена компенсация термопары.</translation>
    </message>
    <message>
        <source> Unable to write this data</source>
        <translation> Записать эти данные невозможно</translation>
    </message>
    <message>
        <source>Сonfiguration data error</source>
        <translation>Ошибка данных конфигурации</translation>
    </message>
    <message>
        <source>Hz (a)</source>
        <translation>Гц (a)</translation>
    </message>
    <message>
        <source>Hz (b)</source>
        <translation>Гц (b)</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>ZVR-934</source>
        <translation>ЗВР-934</translation>
    </message>
    <message>
        <source>ZVR-934 eco.</source>
        <translation>ЗВР-934 эко.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Thermoresistance</source>
        <translation>Термосопротивление</translation>
    </message>
    <message>
        <source>Thermocouple</source>
        <translation>Термопара</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напряжение</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>мВ</translation>
    </message>
    <message>
        <source>Ohm</source>
        <translation>Ом</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>2 wire</source>
        <translation>2-проводная</translation>
    </message>
    <message>
        <source>4 wire</source>
        <translation>4-проводная</translation>
    </message>
    <message>
        <source>3 wire</source>
        <translation>3-проводная</translation>
    </message>
    <message>
        <source>Other channel splitting is active, device will deactivate this input. Thus these settings have no effect.</source>
        <translation>Включено разветвление другого канала, прибор отключит этот вход. Эти настройки не действуют.</translation>
    </message>
    <message>
        <source>Channel %1 set to compensate thermocouple on this channel, but his sensor is not thermoresistance.</source>
        <translation>Канал %1 назначен для компенсации термопары этого канала, но его датчик не термосопротивление.</translation>
    </message>
    <message>
        <source>Sensor of this channel must be set to thermoresistance for compensation.</source>
        <translation>Для компенсации датчиком этого канала должно быть термосопротивление.</translation>
    </message>
    <message>
        <source>ZVR</source>
        <translation>ЗВР</translation>
    </message>
    <message>
        <source>Universal barriers ZVR-173-XX1 receive and linearize signals from temperature sensors (thermocouples, thermoresistances). The input signal is converted into a unified signal 4..20 mA. Galvanic isolation of power supply circuits, input and output channels is provided.</source>
        <translation>Универсальные барьеры ЗВР-173-XX1 принимают и линеаризуют сигналы датчиков температуры (термопар, термосопротивлений). Входной сигнал преобразуется в унифицированный сигнал 4..20 мА. Обеспечивается гальваническая развязка цепей питания, входных и выходных каналов.</translation>
    </message>
    <message>
        <source>Universal measuring transducers ZVR-370-XXX receive and linearize signals from temperature sensors (thermocouples, thermoresistances). The input signal is converted into a unified analog signal. The devices ensure intrinsic safety of electrical circuits. Data exchange via the RS-485 interface by Modbus RTU protocol is provided.</source>
        <translation>Универсальные измерительные преобразователи ЗВР-370-XXX принимают и линеаризуют сигналы датчиков температуры (термопар, термосопротивлений). Входной сигнал преобразуется в унифицированный аналоговый сигнал. Приборы обеспечивают искробезопасность электрических цепей. Обеспечивается обмен данными через интерфейс RS-485 по протоколу Modbus RTU.</translation>
    </message>
    <message>
        <source>. Measured value is converting into unified signal</source>
        <translation>. Измеренное значение преобразуется в унифицированный сигнал</translation>
    </message>
    <message>
        <source>. Measurement results are available via Modbus RTU.</source>
        <translation>. Результаты измерений доступны по Modbus RTU.</translation>
    </message>
    <message>
        <source> RS-485 interface has galvanic isolation.</source>
        <translation> Интерфейс RS-485 гальванически развязан.</translation>
    </message>
    <message>
        <source>%1..%2 %3</source>
        <translation>%1..%2 %3</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Связь</translation>
    </message>
</context>
</TS>