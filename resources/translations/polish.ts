<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>BackupFolderDialog</name>
    <message>
        <source>Back up all dimmers into</source>
        <translation>Kopia zapasowa wszystkich ściemniaczy do folderu</translation>
    </message>
    <message>
        <source>Also add the configurations to the list</source>
        <translation>Dodaj też konfiguracje do listy</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Zapisz kopię</translation>
    </message>
</context>
<context>
    <name>BackupSummaryDialog</name>
    <message>
        <source>Backup</source>
        <translation>Kopia zapasowa</translation>
    </message>
    <message>
        <source>Dimmer</source>
        <translation>Ściemniacz</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Backup into %1: %2 of %3 written</source>
        <translation>Kopia zapasowa w %1: zapisano %2 z %3</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, nieudane: %1</translation>
    </message>
    <message>
        <source>, %1 not read (cancelled)</source>
        <translation>, nieodczytane (przerwano): %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Niepowodzenie: %1</translation>
    </message>
    <message>
        <source>Not read: cancelled</source>
        <translation>Nieodczytane: przerwano</translation>
    </message>
</context>
<context>
    <name>ChannelWidget</name>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Channel output:	%1%
</source>
        <translation>Wyjście kanału:	%1%
</translation>
    </message>
    <message>
        <source>Input value:		%1
</source>
        <translation>Wartość wejścia:		%1
</translation>
    </message>
    <message>
        <source>Fuse:			%1
</source>
        <translation>Bezpiecznik:			%1
</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NIE</translation>
    </message>
    <message>
        <source>Merge mode:	%1
</source>
        <translation>Tryb miksowania:	%1
</translation>
    </message>
    <message>
        <source>%1: 			%2
</source>
        <translation>%1: 			%2
</translation>
    </message>
    <message>
        <source>%1: 		%2
</source>
        <translation>%1: 		%2
</translation>
    </message>
</context>
<context>
    <name>ChannelsPage</name>
    <message>
        <source>Selected channels:</source>
        <translation>Wybrane kanały:</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Krosowanie</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Źródło</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>DMX1</source>
        <translation>DMX1</translation>
    </message>
    <message>
        <source>Number the selected channels from this address</source>
        <translation>Ponumeruj wybrane kanały kolejno od tego adresu</translation>
    </message>
    <message>
        <source>DMX2</source>
        <translation>DMX2</translation>
    </message>
    <message>
        <source>ArtNet 1</source>
        <translation>ArtNet 1</translation>
    </message>
    <message>
        <source>ArtNet 2</source>
        <translation>ArtNet 2</translation>
    </message>
    <message>
        <source>ArtNet 3</source>
        <translation>ArtNet 3</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parametry</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Miksowanie</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Krzywa</translation>
    </message>
    <message>
        <source>Logarythmic</source>
        <translation>Logarytmiczna</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Liniowa</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Wykładnicza</translation>
    </message>
    <message>
        <source>ON/OFF</source>
        <translation>WŁ./WYŁ.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Odwrócona</translation>
    </message>
    <message>
        <source>User1</source>
        <translation>Własna 1</translation>
    </message>
    <message>
        <source>User2</source>
        <translation>Własna 2</translation>
    </message>
    <message>
        <source>User3</source>
        <translation>Własna 3</translation>
    </message>
    <message>
        <source>User4</source>
        <translation>Własna 4</translation>
    </message>
    <message>
        <source>User5</source>
        <translation>Własna 5</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>Podgrzewanie</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>WYŁ.</translation>
    </message>
    <message>
        <source>Level 1</source>
        <translation>Poziom 1</translation>
    </message>
    <message>
        <source>Level 2</source>
        <translation>Poziom 2</translation>
    </message>
    <message>
        <source>Level 3</source>
        <translation>Poziom 3</translation>
    </message>
    <message>
        <source>Level 4</source>
        <translation>Poziom 4</translation>
    </message>
    <message>
        <source>Level 5</source>
        <translation>Poziom 5</translation>
    </message>
    <message>
        <source>Level 6</source>
        <translation>Poziom 6</translation>
    </message>
    <message>
        <source>Level 7</source>
        <translation>Poziom 7</translation>
    </message>
    <message>
        <source>Level 8</source>
        <translation>Poziom 8</translation>
    </message>
    <message>
        <source>Level 9</source>
        <translation>Poziom 9</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>Moc:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Max current:</source>
        <translation>Prąd maks.:</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Double precision</source>
        <translation>Podwójna precyzja</translation>
    </message>
</context>
<context>
    <name>ChannelsWidget</name>
    <message>
        <source>All devices</source>
        <translation>Wszystkie urządzenia</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>List the dimmers on the network.</source>
        <translation>Wypisz ściemniacze w sieci.</translation>
    </message>
    <message>
        <source>Save configurations into .cfg940 files.</source>
        <translation>Zapisz konfiguracje w plikach .cfg940.</translation>
    </message>
    <message>
        <source>Upload a .cfg940 file to a dimmer.</source>
        <translation>Wyślij plik .cfg940 do ściemniacza.</translation>
    </message>
    <message>
        <source>Uploads the configuration file FILE to the dimmer at ADDRESS.</source>
        <translation>Wysyła plik konfiguracji FILE do ściemniacza o adresie ADDRESS.</translation>
    </message>
    <message>
        <source>Clear a dimmer&apos;s error memory.</source>
        <translation>Wyczyść pamięć błędów ściemniacza.</translation>
    </message>
    <message>
        <source>Clears the error memory of the dimmer at ADDRESS.</source>
        <translation>Czyści pamięć błędów ściemniacza o adresie ADDRESS.</translation>
    </message>
    <message>
        <source>Set a dimmer&apos;s label.</source>
        <translation>Ustaw etykietę ściemniacza.</translation>
    </message>
    <message>
        <source>Sets the label of the dimmer at ADDRESS to TEXT.</source>
        <translation>Ustawia etykietę ściemniacza o adresie ADDRESS na TEXT.</translation>
    </message>
    <message>
        <source>Check .cfg940 files.</source>
        <translation>Sprawdź pliki .cfg940.</translation>
    </message>
    <message>
        <source>Checks configuration files as the window&apos;s open command does.</source>
        <translation>Sprawdza pliki konfiguracji tak jak polecenie Otwórz w oknie programu.</translation>
    </message>
    <message>
        <source>Log in with PASSWORD (default: the environment variable %1).</source>
        <translation>Zaloguj hasłem PASSWORD (domyślnie: zmienna środowiskowa %1).</translation>
    </message>
    <message>
        <source>Print JSON.</source>
        <translation>Wypisz w formacie JSON.</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>connection closed, reconnecting</source>
        <translation>połączenie zamknięte, ponowne łączenie</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>połączenie odrzucone</translation>
    </message>
    <message>
        <source>network error</source>
        <translation>błąd sieci</translation>
    </message>
    <message>
        <source>connection error</source>
        <translation>błąd połączenia</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Nie podano polecenia.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>Nieznane polecenie &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Usage: %1 %2 [options]</source>
        <translation>Użycie: %1 %2 [options]</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [options]</source>
        <translation>Użycie: %1 COMMAND [options]</translation>
    </message>
    <message>
        <source>Configures and watches VL940 dimmers from the command line.</source>
        <translation>Konfiguruje i monitoruje ściemniacze VL940 z wiersza poleceń.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Polecenia:</translation>
    </message>
    <message>
        <source>Run &quot;%1 COMMAND --help&quot; for what a command does and its options.</source>
        <translation>Uruchom &quot;%1 COMMAND --help&quot;, aby poznać działanie polecenia i jego opcje.</translation>
    </message>
    <message>
        <source>Run &quot;%1 %2 --help&quot; for more.</source>
        <translation>Więcej informacji: &quot;%1 %2 --help&quot;.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Pokaż tę pomoc.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Nieoczekiwany argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Search the network first and back up every dimmer found.</source>
        <translation>Najpierw przeszukaj sieć i zapisz kopię każdego znalezionego ściemniacza.</translation>
    </message>
    <message>
        <source>Write the files into DIR (default: the current folder).</source>
        <translation>Zapisz pliki w katalogu DIR (domyślnie: bieżący katalog).</translation>
    </message>
    <message>
        <source>IPv4 address of a dimmer.</source>
        <translation>Adres IPv4 ściemniacza.</translation>
    </message>
    <message>
        <source>Give either --all or addresses, not both.</source>
        <translation>Podaj --all albo adresy, nie jedno i drugie.</translation>
    </message>
    <message>
        <source>Give --all or at least one address.</source>
        <translation>Podaj --all lub co najmniej jeden adres.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address.</source>
        <translation>&quot;%1&quot; nie jest adresem IPv4.</translation>
    </message>
    <message>
        <source>Can not create the folder %1.</source>
        <translation>Nie można utworzyć katalogu %1.</translation>
    </message>
    <message>
        <source>Upload even when the file&apos;s IP differs from ADDRESS: the dimmer then moves to the file&apos;s IP, and is checked to answer there.</source>
        <translation>Wyślij także wtedy, gdy adres IP w pliku różni się od ADDRESS: ściemniacz przejdzie wtedy na adres IP z pliku, a program sprawdzi, czy tam odpowiada.</translation>
    </message>
    <message>
        <source>Configuration file (.cfg940).</source>
        <translation>Plik konfiguracji (.cfg940).</translation>
    </message>
    <message>
        <source>IPv4 address of the dimmer.</source>
        <translation>Adres IPv4 ściemniacza.</translation>
    </message>
    <message>
        <source>Give a file and an address.</source>
        <translation>Podaj plik i adres.</translation>
    </message>
    <message>
        <source>Device IP and config&apos;s IP are different: the dimmer is at %1, the file has %2. Give --move-ip to upload it anyway and move the dimmer to %2.</source>
        <translation>Adres IP urządzenia różni się od adresu IP w konfiguracji: ściemniacz ma adres %1, plik ma %2. Podaj --move-ip, aby mimo to wysłać konfigurację i przenieść ściemniacz na %2.</translation>
    </message>
    <message>
        <source>Configuration sent to %1; the dimmer now answers at %2.</source>
        <translation>Konfiguracja wysłana do %1; ściemniacz odpowiada teraz pod adresem %2.</translation>
    </message>
    <message>
        <source>Configuration sent to %1.</source>
        <translation>Konfiguracja wysłana do %1.</translation>
    </message>
    <message>
        <source>Give one address.</source>
        <translation>Podaj jeden adres.</translation>
    </message>
    <message>
        <source>No status from the dimmer.</source>
        <translation>Ściemniacz nie przysłał stanu.</translation>
    </message>
    <message>
        <source>No status from the dimmer after clearing its errors.</source>
        <translation>Ściemniacz nie przysłał stanu po wyczyszczeniu błędów.</translation>
    </message>
    <message>
        <source>The dimmer still reports errors after clearing them.</source>
        <translation>Ściemniacz nadal zgłasza błędy po ich wyczyszczeniu.</translation>
    </message>
    <message>
        <source>Errors of %1 cleared.</source>
        <translation>Błędy %1 wyczyszczone.</translation>
    </message>
    <message>
        <source>The new label: up to 32 ASCII characters.</source>
        <translation>Nowa etykieta: do 32 znaków ASCII.</translation>
    </message>
    <message>
        <source>Give an address and a text.</source>
        <translation>Podaj adres i tekst.</translation>
    </message>
    <message>
        <source>Label of %1 set to &quot;%2&quot;.</source>
        <translation>Etykieta %1 ustawiona na &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Give at least one file.</source>
        <translation>Podaj co najmniej jeden plik.</translation>
    </message>
    <message>
        <source>Searches the network for dimmers, as the window&apos;s Discover does, and lists every answer, one line each: ADDRESS, NAME, CHANNELS and yes or no (whether it has passwords), separated by tabs. NAME is the name of the dimmer&apos;s configuration, as backups keep it; the label that status shows may differ.

With --json an array of objects:
  address            the dimmer&apos;s IPv4 address
  name               the name of its configuration
  channelCount       its number of channels
  passwordProtected  true when it asks for a password
  extra16, extra32   two numbers of the answer that the dimmer sends without saying what they mean; passed on as received</source>
        <translation>Wyszukuje ściemniacze w sieci, tak jak polecenie Wyszukaj w oknie programu, i wypisuje każdą odpowiedź w osobnym wierszu: ADDRESS, NAME, CHANNELS oraz yes lub no (czy ściemniacz ma hasła), rozdzielone tabulatorami. NAME to nazwa konfiguracji ściemniacza, taka jak w kopiach zapasowych; etykieta pokazywana przez status może być inna.

Z --json tablica obiektów:
  address            adres IPv4 ściemniacza
  name               nazwa jego konfiguracji
  channelCount       liczba jego kanałów
  passwordProtected  true, gdy ściemniacz wymaga hasła
  extra16, extra32   dwie liczby z odpowiedzi, których znaczenia ściemniacz nie podaje; przekazywane bez zmian</translation>
    </message>
    <message>
        <source>Downloads the configuration of each dimmer into DIR/ADDRESS.cfg940, the file the window&apos;s Save writes; the configuration keeps its name (as discover lists it), not the dimmer&apos;s label. A file of that name that holds something else is first kept as ADDRESS.cfg940.old. With --timestamp the files are named ADDRESS-YYYYMMDD-HHMMSS.cfg940 (local time), so that no backup replaces another.</source>
        <translation>Pobiera konfigurację każdego ściemniacza do pliku DIR/ADDRESS.cfg940, takiego samego, jaki zapisuje polecenie Zapisz w oknie programu; konfiguracja zachowuje swoją nazwę (tę, którą wypisuje discover), a nie etykietę ściemniacza. Istniejący plik o tej nazwie z inną zawartością zostaje najpierw zachowany jako ADDRESS.cfg940.old. Z --timestamp pliki mają nazwy ADDRESS-YYYYMMDD-HHMMSS.cfg940 (czas lokalny), więc żadna kopia nie zastępuje innej.</translation>
    </message>
    <message>
        <source>Show dimmers&apos; live status.</source>
        <translation>Pokaż bieżący stan ściemniaczy.</translation>
    </message>
    <message>
        <source>Shows the live status of each dimmer: measurements, channel levels, errors and warnings. --all searches the network first and shows every dimmer found. A report is headed by the dimmer&apos;s label (the text that the label command sets), not by its configuration&apos;s name. With --watch every poll prints one line per dimmer.

With --json a report is an object; several reports form an array, and with --watch each report is one object on a line of its own:
  address         the dimmer&apos;s IPv4 address
  time            when the report arrived: ISO 8601, UTC
  name            the dimmer&apos;s label
  frequency       mains frequency in tenths of a hertz; frequencyHz: in hertz
  current         current in tenths of an ampere; currentA: in amperes
  temperatures    sensors 1 and 2 in tenths of a degree Celsius; temperaturesC: in degrees
  phaseVoltages   phases 1 to 3 in volts; phaseVoltagesV: the same, in volts
  fans            fans 1 and 2: 1 running, 0 stopped
  errors          flags, nonzero when present: per channel (24) overload, outputShorted, fuseMissing, openCircuit, triacShorted; per sensor (2) temperatureWarning, thermistorMissing, thermistorShorted; per phase (3) phaseLoss, phaseError; per module (3) moduleNotResponding; errorFlag: nonzero while the dimmer&apos;s error memory holds errors
  channels        24 objects, channel 1 first: output (tenths of a percent), inputValue, fuseOk, spare, source (the input source), inputs (the level of each of the 8 input sources)
The values in units (frequencyHz, currentA, temperaturesC, phaseVoltagesV) are those the window shows.</source>
        <translation>Pokazuje bieżący stan każdego ściemniacza: pomiary, poziomy kanałów, błędy i ostrzeżenia. --all najpierw przeszukuje sieć i pokazuje każdy znaleziony ściemniacz. Raport zaczyna się od etykiety ściemniacza (tekstu ustawianego poleceniem label), a nie od nazwy jego konfiguracji. Z --watch każdy odczyt daje jeden wiersz na ściemniacz.

Z --json raport jest obiektem; kilka raportów tworzy tablicę, a z --watch każdy raport jest jednym obiektem w osobnym wierszu:
  address         adres IPv4 ściemniacza
  time            chwila nadejścia raportu: ISO 8601, UTC
  name            etykieta ściemniacza
  frequency       częstotliwość sieci w dziesiątych częściach herca; frequencyHz: w hercach
  current         prąd w dziesiątych częściach ampera; currentA: w amperach
  temperatures    czujniki 1 i 2 w dziesiątych częściach stopnia Celsjusza; temperaturesC: w stopniach
  phaseVoltages   fazy 1 do 3 w woltach; phaseVoltagesV: to samo, w woltach
  fans            wentylatory 1 i 2: 1 pracuje, 0 stoi
  errors          flagi, niezerowe, gdy stan występuje: na kanał (24) overload, outputShorted, fuseMissing, openCircuit, triacShorted; na czujnik (2) temperatureWarning, thermistorMissing, thermistorShorted; na fazę (3) phaseLoss, phaseError; na moduł (3) moduleNotResponding; errorFlag: niezerowa, dopóki pamięć błędów ściemniacza zawiera błędy
  channels        24 obiekty, od kanału 1: output (dziesiąte części procentu), inputValue, fuseOk, spare, source (źródło sygnału), inputs (poziom każdego z 8 źródeł)
Wartości w jednostkach (frequencyHz, currentA, temperaturesC, phaseVoltagesV) są takie same jak w oknie programu.</translation>
    </message>
    <message>
        <source>Name the files ADDRESS-YYYYMMDD-HHMMSS.cfg940 (local time).</source>
        <translation>Nadaj plikom nazwy ADDRESS-YYYYMMDD-HHMMSS.cfg940 (czas lokalny).</translation>
    </message>
    <message>
        <source>Can not read the earlier backup to keep it as %1.</source>
        <translation>Nie można odczytać wcześniejszej kopii, aby zachować ją jako %1.</translation>
    </message>
    <message>
        <source>Can not keep the earlier backup as %1.</source>
        <translation>Nie można zachować wcześniejszej kopii jako %1.</translation>
    </message>
    <message>
        <source>Search the network first and show every dimmer found.</source>
        <translation>Najpierw przeszukaj sieć i pokaż każdy znaleziony ściemniacz.</translation>
    </message>
    <message>
        <source>Show every new status (every 3 s) until interrupted: one line per dimmer and poll, with --json one object per line.</source>
        <translation>Pokazuj każdy nowy stan (co 3 s) aż do przerwania: jeden wiersz na ściemniacz i odczyt, z --json jeden obiekt w wierszu.</translation>
    </message>
    <message>
        <source>fans %1 %2</source>
        <translation>wentylatory %1 %2</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>błąd %1</translation>
    </message>
    <message>
        <source>warning %1</source>
        <translation>ostrzeżenie %1</translation>
    </message>
    <message>
        <source>errors in memory</source>
        <translation>błędy w pamięci</translation>
    </message>
    <message>
        <source>no errors</source>
        <translation>brak błędów</translation>
    </message>
    <message>
        <source>%1: values out of range; nothing was sent:</source>
        <translation>%1: wartości poza zakresem; niczego nie wysłano:</translation>
    </message>
    <message>
        <source>Finishing the upload to %1; interrupt again to abandon it, leaving the dimmer with a partial configuration.</source>
        <translation>Kończę wysyłanie do %1; przerwij ponownie, aby je porzucić, zostawiając ściemniacz z niepełną konfiguracją.</translation>
    </message>
    <message>
        <source>The label must not hold control characters (tabs, line breaks, escapes).</source>
        <translation>Etykieta nie może zawierać znaków sterujących (tabulatorów, końców wierszy, sekwencji escape).</translation>
    </message>
    <message>
        <source>values out of range:</source>
        <translation>wartości poza zakresem:</translation>
    </message>
    <message>
        <source>Show the rig history the window recorded.</source>
        <translation>Pokaż historię ściemniaczy zapisaną przez okno programu.</translation>
    </message>
    <message>
        <source>Lists the events the window recorded while it watched the dimmers, oldest first: errors and warnings that came and went, fans, connections, errors cleared and configuration transfers. Without ADDRESS, of every dimmer. The history file is only read, also while the window runs.</source>
        <translation>Wypisuje zdarzenia zapisane przez okno programu podczas monitorowania ściemniaczy, od najstarszych: błędy i ostrzeżenia, które się pojawiły i ustąpiły, wentylatory, połączenia, kasowanie błędów oraz przesyłanie konfiguracji. Bez ADDRESS – wszystkich ściemniaczy. Plik historii jest tylko odczytywany, także gdy okno programu działa.</translation>
    </message>
    <message>
        <source>Only events from TIME on: a date, a date and time (local unless a zone is given), or a time ago such as 30m, 2h or 7d.</source>
        <translation>Tylko zdarzenia od czasu TIME: data, data z godziną (czas lokalny, chyba że podano strefę) albo czas wstecz, np. 30m, 2h lub 7d.</translation>
    </message>
    <message>
        <source>Only events before TIME.</source>
        <translation>Tylko zdarzenia sprzed czasu TIME.</translation>
    </message>
    <message>
        <source>Only events of KIND (repeatable, or separated by commas): %1, or a group: error, warning, fan, connection, config.</source>
        <translation>Tylko zdarzenia rodzaju KIND (opcję można powtarzać, a rodzaje rozdzielać przecinkami): %1 albo grupa: error, warning, fan, connection, config.</translation>
    </message>
    <message>
        <source>Print CSV, as the window&apos;s export writes it.</source>
        <translation>Wypisz w formacie CSV, tak jak zapisuje go eksport w oknie programu.</translation>
    </message>
    <message>
        <source>Give either --json or --csv.</source>
        <translation>Podaj --json albo --csv, nie oba naraz.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time.</source>
        <translation>&quot;%1&quot; nie jest czasem.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a kind of event.</source>
        <translation>&quot;%1&quot; nie jest rodzajem zdarzenia.</translation>
    </message>
    <message>
        <source>Show what differs between two configurations.</source>
        <translation>Pokaż, czym różnią się dwie konfiguracje.</translation>
    </message>
    <message>
        <source>Compares configuration A with configuration B, field by field, and prints what differs, grouped as the window shows it before a send: network and settings, each channel, each scene, the program, each curve, the passwords and the name. A line per field: the field, its value in A and its value in B, in the words of the editor pages. Passwords are never printed, only whether they differ. Equal configurations print &quot;No differences&quot;.

A and B are each a .cfg940 file or the IPv4 address of a dimmer, whose configuration is read (with -p PASSWORD or VL940_PASSWORD where it asks for one). Write a file whose name looks like an address as ./NAME.

With --json an object:
  a, b          the two arguments
  equal         true when nothing differs
  count         the number of fields that differ
  groups        an array, one object per group: group (a stable key such as &quot;channel.5&quot;), kind (settings, channel, scene, program, curve, passwords or name), number (of the channel or scene from 1, of the curve from 0), title, and differences: an array of objects with key (stable, such as &quot;channel.5.maxVoltage&quot;), field, old and new, or, for a password, changed: true

Exit codes, unlike the other commands and as diff(1): 0 the configurations are equal, 1 they differ, 2 trouble (a usage error, a file that can not be read or that the window&apos;s Open refuses, a dimmer that can not be read).</source>
        <translation>Porównuje konfigurację A z konfiguracją B pole po polu i wypisuje, czym się różnią, w grupach takich jak w oknie programu przed wysłaniem: sieć i ustawienia, każdy kanał, każda scena, program, każda krzywa, hasła i nazwa. Jeden wiersz na pole: pole, jego wartość w A i jego wartość w B, słowami stron edytora. Hasła nigdy nie są wypisywane, tylko to, czy się różnią. Dla równych konfiguracji wypisuje „Brak różnic”.

Każde z A i B to plik .cfg940 albo adres IPv4 ściemniacza, którego konfiguracja zostaje odczytana (z -p PASSWORD lub VL940_PASSWORD, gdy ściemniacz prosi o hasło). Plik o nazwie wyglądającej jak adres podaj jako ./NAZWA.

Z --json obiekt:
  a, b          oba argumenty
  equal         true, gdy nic się nie różni
  count         liczba różniących się pól
  groups        tablica, jeden obiekt na grupę: group (stały klucz, np. &quot;channel.5&quot;), kind (settings, channel, scene, program, curve, passwords lub name), number (kanału lub sceny od 1, krzywej od 0), title oraz differences: tablica obiektów z key (stały, np. &quot;channel.5.maxVoltage&quot;), field, old i new, a dla hasła changed: true

Kody wyjścia, inaczej niż w pozostałych poleceniach, a tak jak w diff(1): 0 konfiguracje są równe, 1 różnią się, 2 kłopot (błąd użycia, plik, którego nie można odczytać lub którego nie przyjmuje polecenie Otwórz w oknie, ściemniacz, którego nie można odczytać).</translation>
    </message>
    <message>
        <source>Exit codes: 0 success, 1 an operation failed, 2 a usage error; diff: 0 equal, 1 different, 2 trouble.</source>
        <translation>Kody wyjścia: 0 sukces, 1 operacja nie powiodła się, 2 błąd użycia; diff: 0 równe, 1 różne, 2 kłopot.</translation>
    </message>
    <message>
        <source>The configuration before: a .cfg940 file or a dimmer&apos;s IPv4 address.</source>
        <translation>Konfiguracja przed: plik .cfg940 lub adres IPv4 ściemniacza.</translation>
    </message>
    <message>
        <source>The configuration after: a .cfg940 file or a dimmer&apos;s IPv4 address.</source>
        <translation>Konfiguracja po: plik .cfg940 lub adres IPv4 ściemniacza.</translation>
    </message>
    <message>
        <source>Give two configurations: files or addresses.</source>
        <translation>Podaj dwie konfiguracje: pliki lub adresy.</translation>
    </message>
</context>
<context>
    <name>ConfigCheck</name>
    <message>
        <source>The file is too large for a configuration (%1 MB; at most %2 MB).</source>
        <translation>Plik jest za duży jak na konfigurację (%1 MB; najwyżej %2 MB).</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>i jeszcze %n</numerusform>
            <numerusform>i jeszcze %n</numerusform>
            <numerusform>i jeszcze %n</numerusform>
        </translation>
    </message>
    <message>
        <source>IP %1 can not be a dimmer&apos;s address: 0.0.0.0, 255.255.255.255, multicast and reserved addresses (224.0.0.0 and up) are not.</source>
        <translation>IP %1 nie może być adresem ściemniacza: nie mogą nim być 0.0.0.0, 255.255.255.255 ani adresy multicast i zarezerwowane (od 224.0.0.0 w górę).</translation>
    </message>
    <message>
        <source>The IP is missing.</source>
        <translation>Brak adresu IP.</translation>
    </message>
    <message>
        <source>Mask %1 is not a network mask: it must be a run of ones followed by zeros, such as 255.255.255.0.</source>
        <translation>%1 nie jest maską sieci: maska to ciąg jedynek, po którym następują zera, na przykład 255.255.255.0.</translation>
    </message>
    <message>
        <source>The mask is missing.</source>
        <translation>Brak maski.</translation>
    </message>
    <message>
        <source>IP %1 is the network address of its subnet %2: a dimmer there can not be reached.</source>
        <translation>IP %1 jest adresem sieci swojej podsieci %2: ściemniacz pod tym adresem będzie nieosiągalny.</translation>
    </message>
    <message>
        <source>IP %1 is the broadcast address of its subnet %2: a dimmer there can not be reached.</source>
        <translation>IP %1 jest adresem rozgłoszeniowym swojej podsieci %2: ściemniacz pod tym adresem będzie nieosiągalny.</translation>
    </message>
    <message>
        <source>Gateway %1 can not be a gateway: broadcast, multicast and reserved addresses are not.</source>
        <translation>%1 nie może być bramą: nie mogą nią być adresy rozgłoszeniowe, multicast ani zarezerwowane.</translation>
    </message>
</context>
<context>
    <name>ConfigDiff</name>
    <message>
        <source>off</source>
        <translation>wył.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>wł.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>X %1, Y %2%</source>
        <translation>X %1, Y %2%</translation>
    </message>
    <message>
        <source>Network and settings</source>
        <translation>Sieć i ustawienia</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanał %1</translation>
    </message>
    <message>
        <source>%1 A</source>
        <translation>%1 A</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>Scena %1</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Curve %1</source>
        <translation>Krzywa %1</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Hasła</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>No differences</source>
        <translation>Brak różnic</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>zmienione</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(brak)</translation>
    </message>
</context>
<context>
    <name>ConfigDiffDialog</name>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
</context>
<context>
    <name>ConfigDiffModel</name>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
</context>
<context>
    <name>ConfigDiffView</name>
    <message>
        <source>Differences: %1 (groups: %2)</source>
        <translation>Różnice: %1 (grupy: %2)</translation>
    </message>
</context>
<context>
    <name>ConfigFieldNames</name>
    <message>
        <source>DMX1</source>
        <translation>DMX1</translation>
    </message>
    <message>
        <source>DMX2</source>
        <translation>DMX2</translation>
    </message>
    <message>
        <source>ArtNet 1</source>
        <translation>ArtNet 1</translation>
    </message>
    <message>
        <source>ArtNet 2</source>
        <translation>ArtNet 2</translation>
    </message>
    <message>
        <source>ArtNet 3</source>
        <translation>ArtNet 3</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Logarithmic</source>
        <translation>Logarytmiczna</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Liniowa</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Wykładnicza</translation>
    </message>
    <message>
        <source>ON - OFF</source>
        <translation>WŁ. - WYŁ.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Odwrócona</translation>
    </message>
    <message>
        <source>User1</source>
        <translation>Własna 1</translation>
    </message>
    <message>
        <source>User2</source>
        <translation>Własna 2</translation>
    </message>
    <message>
        <source>User3</source>
        <translation>Własna 3</translation>
    </message>
    <message>
        <source>User4</source>
        <translation>Własna 4</translation>
    </message>
    <message>
        <source>User5</source>
        <translation>Własna 5</translation>
    </message>
    <message>
        <source>Channel %1: Merge</source>
        <translation>Kanał %1: Miksowanie</translation>
    </message>
    <message>
        <source>Channel %1: Curve</source>
        <translation>Kanał %1: Krzywa</translation>
    </message>
    <message>
        <source>Channel %1: %2 address</source>
        <translation>Kanał %1: adres %2</translation>
    </message>
    <message>
        <source>Channel %1: Preheat</source>
        <translation>Kanał %1: Podgrzewanie</translation>
    </message>
    <message>
        <source>Channel %1: Max current</source>
        <translation>Kanał %1: Prąd maks.</translation>
    </message>
    <message>
        <source>Channel %1: Max voltage</source>
        <translation>Kanał %1: Napięcie maks.</translation>
    </message>
    <message>
        <source>Channel %1: DMX limit</source>
        <translation>Kanał %1: Limit DMX</translation>
    </message>
    <message>
        <source>Channel %1: Double precision</source>
        <translation>Kanał %1: Podwójna precyzja</translation>
    </message>
    <message>
        <source>Scene %1: channel %2</source>
        <translation>Scena %1: kanał %2</translation>
    </message>
    <message>
        <source>Scene %1: fade-in time</source>
        <translation>Scena %1: czas narastania</translation>
    </message>
    <message>
        <source>Scene %1: duration time</source>
        <translation>Scena %1: czas trwania</translation>
    </message>
    <message>
        <source>Program step %1</source>
        <translation>Krok programu %1</translation>
    </message>
    <message>
        <source>Curve %1: output at level %2</source>
        <translation>Krzywa %1: wyjście dla poziomu %2</translation>
    </message>
    <message>
        <source>Curve %1: point %2</source>
        <translation>Krzywa %1: punkt %2</translation>
    </message>
    <message>
        <source>Art-Net universe %1: subnet</source>
        <translation>Uniwersum Art-Net %1: podsieć</translation>
    </message>
    <message>
        <source>Art-Net universe %1: port</source>
        <translation>Uniwersum Art-Net %1: port</translation>
    </message>
    <message>
        <source>Fan: mode</source>
        <translation>Wentylator: tryb</translation>
    </message>
    <message>
        <source>Fan: min</source>
        <translation>Wentylator: min.</translation>
    </message>
    <message>
        <source>Fan: max</source>
        <translation>Wentylator: maks.</translation>
    </message>
    <message>
        <source>LCD display: screensaver minutes</source>
        <translation>Wyświetlacz LCD: minuty do wygaszacza</translation>
    </message>
    <message>
        <source>LCD display: start screen</source>
        <translation>Wyświetlacz LCD: ekran startowy</translation>
    </message>
    <message>
        <source>No signal: action</source>
        <translation>Brak sygnału: działanie</translation>
    </message>
    <message>
        <source>No signal: scene</source>
        <translation>Brak sygnału: scena</translation>
    </message>
    <message>
        <source>Passwords: administrator</source>
        <translation>Hasła: administrator</translation>
    </message>
    <message>
        <source>Passwords: expert</source>
        <translation>Hasła: ekspert</translation>
    </message>
    <message>
        <source>Passwords: user</source>
        <translation>Hasła: użytkownik</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maska</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Brama</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>LCD display: screensaver</source>
        <translation>Wyświetlacz LCD: wygaszacz</translation>
    </message>
    <message>
        <source>Passwords: use passwords</source>
        <translation>Hasła: używanie haseł</translation>
    </message>
</context>
<context>
    <name>ConfigFile</name>
    <message>
        <source>File: %1</source>
        <translation>Plik: %1</translation>
    </message>
    <message>
        <source>Place: %1</source>
        <translation>Miejsce: %1</translation>
    </message>
    <message>
        <source>Missing key: &quot;%1&quot;</source>
        <translation>Brak klucza: „%1”</translation>
    </message>
    <message>
        <source>missing key &quot;%1&quot;</source>
        <translation>brak klucza „%1”</translation>
    </message>
    <message>
        <source>The program has %1 steps; a dimmer holds %2. Only the first %2 are kept.</source>
        <translation>Program ma %1 kroków; ściemniacz mieści %2. Zachowano tylko pierwsze %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n number(s) in the file did not fit their fields (negative, or above 255 where a field holds 0 to 255) and were read as other values.</source>
        <translation>
            <numerusform>%n liczba w pliku nie mieściła się w swoim polu (była ujemna albo większa niż 255 tam, gdzie pole mieści od 0 do 255) i została odczytana jako inna wartość.</numerusform>
            <numerusform>%n liczby w pliku nie mieściły się w swoich polach (były ujemne albo większe niż 255 tam, gdzie pole mieści od 0 do 255) i zostały odczytane jako inne wartości.</numerusform>
            <numerusform>%n liczb w pliku nie mieściło się w swoich polach (były ujemne albo większe niż 255 tam, gdzie pole mieści od 0 do 255) i zostało odczytanych jako inne wartości.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Searching devices. Please wait.</source>
        <translation>Wyszukiwanie urządzeń. Proszę czekać.</translation>
    </message>
    <message>
        <source>Connecting. Please wait.</source>
        <translation>Łączenie. Proszę czekać.</translation>
    </message>
    <message>
        <source>Can not connect to %1 (%2). Device occupied.</source>
        <translation>Nie można połączyć z %1 (%2). Urządzenie zajęte.</translation>
    </message>
    <message>
        <source>Downloading configuration. Please wait</source>
        <translation>Pobieranie konfiguracji. Proszę czekać</translation>
    </message>
    <message>
        <source>Error while downloading configuration</source>
        <translation>Błąd podczas pobierania konfiguracji</translation>
    </message>
    <message>
        <source>Downloading configurations. Please wait</source>
        <translation>Pobieranie konfiguracji urządzeń. Proszę czekać</translation>
    </message>
    <message>
        <source>Error while downloading configuration from device. Abort</source>
        <translation>Błąd podczas pobierania konfiguracji z urządzenia. Przerwano</translation>
    </message>
    <message>
        <source>Sending configuration to %1 [%2]. Please wait</source>
        <translation>Wysyłanie konfiguracji do %1 [%2]. Proszę czekać</translation>
    </message>
    <message>
        <source>Error while sending configuration.</source>
        <translation>Błąd podczas wysyłania konfiguracji.</translation>
    </message>
    <message>
        <source>Changing device label to %1</source>
        <translation>Zmiana nazwy urządzenia na %1</translation>
    </message>
    <message>
        <source>Error. Description didn&apos;t changed!</source>
        <translation>Błąd. Nazwa nie została zmieniona!</translation>
    </message>
    <message>
        <source>The configuration was sent, but %1 (%2) refused its administrator password.</source>
        <translation>Konfiguracja została wysłana, ale %1 (%2) nie przyjął jej hasła administratora.</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>brak połączenia</translation>
    </message>
    <message>
        <source>the dimmer did not send its whole configuration</source>
        <translation>ściemniacz nie przesłał całej konfiguracji</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>połączenie zostało przerwane</translation>
    </message>
</context>
<context>
    <name>ContactWindow</name>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>&lt;b&gt;TRV Lighting&lt;/b&gt;&lt;br&gt;Example Street 1&lt;br&gt;00-000 Example City&lt;br&gt;Example Country</source>
        <translation>&lt;b&gt;TRV Lighting&lt;/b&gt;&lt;br&gt;ul. Przykładowa 1&lt;br&gt;00-000 Przykładowe Miasto&lt;br&gt;Przykładowy Kraj</translation>
    </message>
    <message>
        <source>tel. +00 000 000 000&lt;br&gt;fax +00 000 000 001&lt;br&gt;e-mail: support@trv-lighting.example&lt;br&gt;www.trv-lighting.example</source>
        <translation>tel. +00 000 000 000&lt;br&gt;faks +00 000 000 001&lt;br&gt;e-mail: support@trv-lighting.example&lt;br&gt;www.trv-lighting.example</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>VL940 - Contact</source>
        <translation>VL940 - Kontakt</translation>
    </message>
</context>
<context>
    <name>DeviceSession</name>
    <message>
        <source>Interrupted.</source>
        <translation>Przerwano.</translation>
    </message>
    <message>
        <source>%1: no answer in time.</source>
        <translation>%1: brak odpowiedzi w wyznaczonym czasie.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Wyszukiwanie</translation>
    </message>
    <message>
        <source>Wrong password for %1.</source>
        <translation>Błędne hasło dla %1.</translation>
    </message>
    <message>
        <source>The dimmer does not answer at its new address %1.</source>
        <translation>Ściemniacz nie odpowiada pod nowym adresem %1.</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>połączenie odrzucone</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>przekroczono czas oczekiwania</translation>
    </message>
    <message>
        <source>no answer at %1 port %2: %3</source>
        <translation>brak odpowiedzi od %1 na porcie %2: %3</translation>
    </message>
    <message>
        <source>%1 asks for a password: give -p PASSWORD or %2.</source>
        <translation>%1 wymaga hasła: podaj -p HASŁO lub %2.</translation>
    </message>
    <message>
        <source>Upload to %1 abandoned: the dimmer now holds a partial configuration. Send it again.</source>
        <translation>Porzucono wysyłanie do %1: ściemniacz ma teraz niepełną konfigurację. Wyślij ją ponownie.</translation>
    </message>
    <message>
        <source>%1: the dimmer did not acknowledge the clear command.</source>
        <translation>%1: ściemniacz nie potwierdził polecenia kasowania.</translation>
    </message>
</context>
<context>
    <name>DeviceWidget</name>
    <message>
        <source>REMOVE</source>
        <translation>USUŃ</translation>
    </message>
    <message>
        <source>CLEAR ERRORS</source>
        <translation>KASUJ BŁĘDY</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Częstotliwość:</translation>
    </message>
    <message>
        <source>Temp 1:</source>
        <translation>Temp. 1:</translation>
    </message>
    <message>
        <source>Fan 1:</source>
        <translation>Wentylator 1:</translation>
    </message>
    <message>
        <source>Phase 1 voltage:</source>
        <translation>Napięcie fazy 1:</translation>
    </message>
    <message>
        <source>Phase 3 voltage:</source>
        <translation>Napięcie fazy 3:</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Prąd:</translation>
    </message>
    <message>
        <source>Temp 2:</source>
        <translation>Temp. 2:</translation>
    </message>
    <message>
        <source>Fan 2:</source>
        <translation>Wentylator 2:</translation>
    </message>
    <message>
        <source>Phase 2 voltage:</source>
        <translation>Napięcie fazy 2:</translation>
    </message>
    <message>
        <source>%1 V</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 A</source>
        <translation>%1 A</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>WŁ.</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>WYŁ.</translation>
    </message>
    <message>
        <source>#E:	OUTPUT SHORTED</source>
        <translation>#E:	ZWARCIE WYJŚCIA</translation>
    </message>
    <message>
        <source>#E:	TRIAC SHORTED</source>
        <translation>#E:	ZWARCIE TRIAKA</translation>
    </message>
    <message>
        <source>#W:	OVERLOAD</source>
        <translation>#W:	PRZECIĄŻENIE</translation>
    </message>
    <message>
        <source>#W:	FUSE MISSING</source>
        <translation>#W:	BRAK BEZPIECZNIKA</translation>
    </message>
    <message>
        <source>#W:	OPEN CIRCUT</source>
        <translation>#W:	PRZERWA W OBWODZIE</translation>
    </message>
    <message>
        <source>CHANNEL: %1</source>
        <translation>KANAŁ: %1</translation>
    </message>
    <message>
        <source>#E:PHASE %1 LOSS</source>
        <translation>#E:ZANIK FAZY %1</translation>
    </message>
    <message>
        <source>#E:PHASE %1 ERROR 1</source>
        <translation>#E:FAZA %1 BŁĄD 1</translation>
    </message>
    <message>
        <source>#E:TERMISTOR %1 MISSING</source>
        <translation>#E:BRAK TERMISTORA %1</translation>
    </message>
    <message>
        <source>#E:TERMISTOR %1 SHORTED</source>
        <translation>#E:ZWARCIE TERMISTORA %1</translation>
    </message>
    <message>
        <source>#E:MODULE %1 NOT RESPONDING</source>
        <translation>#E:MODUŁ %1 NIE ODPOWIADA</translation>
    </message>
    <message>
        <source>CONNECTION REFUESD
%1</source>
        <translation>POŁĄCZENIE ODRZUCONE
%1</translation>
    </message>
    <message>
        <source>REMOTE HOST CLOSED CONNECTION.
TRYING TO RECONNECT</source>
        <translation>URZĄDZENIE ZAMKNĘŁO POŁĄCZENIE.
PRÓBA PONOWNEGO POŁĄCZENIA</translation>
    </message>
    <message>
        <source>TIMEOUT
%1</source>
        <translation>BRAK ODPOWIEDZI
%1</translation>
    </message>
    <message>
        <source>NETWORK ERROR
%1</source>
        <translation>BŁĄD SIECI
%1</translation>
    </message>
    <message>
        <source>%1°C</source>
        <translation>%1°C</translation>
    </message>
    <message>
        <source>TRYING TO RECONNECT</source>
        <translation>PRÓBA PONOWNEGO POŁĄCZENIA</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Show this dimmer&apos;s events and trends</source>
        <translation>Pokaż zdarzenia i wykresy tego ściemniacza</translation>
    </message>
</context>
<context>
    <name>DevicesDialog</name>
    <message>
        <source>Devices</source>
        <translation>Urządzenia</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Zaznacz wszystkie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>DimmerConfig</name>
    <message>
        <source>Empty config file</source>
        <translation>Pusty plik konfiguracji</translation>
    </message>
    <message>
        <source>Missing config section.</source>
        <translation>Brak sekcji konfiguracji.</translation>
    </message>
    <message>
        <source>No dimmer config</source>
        <translation>Brak konfiguracji ściemniacza</translation>
    </message>
    <message>
        <source>Different version of config file</source>
        <translation>Inna wersja pliku konfiguracji</translation>
    </message>
</context>
<context>
    <name>DimmersChannelsListWidget</name>
    <message>
        <source>%1 [%2]</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanał %1</translation>
    </message>
</context>
<context>
    <name>FileSafety</name>
    <message>
        <source>line %1, column %2</source>
        <translation>wiersz %1, kolumna %2</translation>
    </message>
</context>
<context>
    <name>GraphicPreviewView</name>
    <message>
        <source>OUTPUT SHORTED</source>
        <translation>ZWARCIE WYJŚCIA</translation>
    </message>
    <message>
        <source>TRIAC SHORTED</source>
        <translation>ZWARCIE TRIAKA</translation>
    </message>
    <message>
        <source>OVERLOAD</source>
        <translation>PRZECIĄŻENIE</translation>
    </message>
    <message>
        <source>FUSE MISSING</source>
        <translation>BRAK BEZPIECZNIKA</translation>
    </message>
    <message>
        <source>OPEN CIRCUT</source>
        <translation>PRZERWA W OBWODZIE</translation>
    </message>
    <message>
        <source>channel: %1</source>
        <translation>kanał: %1</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Brak danych</translation>
    </message>
    <message>
        <source>

WARNINGS:
</source>
        <translation>

OSTRZEŻENIA:
</translation>
    </message>
    <message>
        <source>

ERRORS:
</source>
        <translation>

BŁĘDY:
</translation>
    </message>
    <message>
        <source>Delete items</source>
        <translation>Usuwanie elementów</translation>
    </message>
    <message>
        <source>Do you want to delete selected items?</source>
        <translation>Czy usunąć zaznaczone elementy?</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>/layout.lay940</source>
        <translation>/layout.lay940</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>The layout could not be saved to %1:
%2</source>
        <translation>Nie można zapisać układu do %1:
%2</translation>
    </message>
    <message>
        <source>There was an error while opening file.</source>
        <translation>Wystąpił błąd podczas otwierania pliku.</translation>
    </message>
    <message>
        <source>Item exists</source>
        <translation>Element istnieje</translation>
    </message>
    <message>
        <source>Item for given IP address and channel number already exists. Overwrite?</source>
        <translation>Element dla podanego adresu IP i numeru kanału już istnieje. Zastąpić?</translation>
    </message>
    <message>
        <source>Zoom in (+ or the mouse wheel)</source>
        <translation>Powiększ (+ lub kółko myszy)</translation>
    </message>
    <message>
        <source>Move the plan up (Up arrow)</source>
        <translation>Przesuń rzut w górę (strzałka w górę)</translation>
    </message>
    <message>
        <source>Zoom out (- or the mouse wheel)</source>
        <translation>Pomniejsz (- lub kółko myszy)</translation>
    </message>
    <message>
        <source>Move the plan left (Left arrow)</source>
        <translation>Przesuń rzut w lewo (strzałka w lewo)</translation>
    </message>
    <message>
        <source>Fit the plan into the view</source>
        <translation>Dopasuj rzut do okna</translation>
    </message>
    <message>
        <source>Move the plan right (Right arrow)</source>
        <translation>Przesuń rzut w prawo (strzałka w prawo)</translation>
    </message>
    <message>
        <source>Move the plan down (Down arrow)</source>
        <translation>Przesuń rzut w dół (strzałka w dół)</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>The stage plan has unsaved changes. Save them before opening another layout?</source>
        <translation>Plan sceny ma niezapisane zmiany. Zapisać je przed otwarciem innego układu?</translation>
    </message>
    <message>
        <source>This was the last layout; it will not be opened at the next start.</source>
        <translation>Był to ostatnio używany układ; przy następnym uruchomieniu nie zostanie otwarty.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Plik: %1</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Zapisz układ</translation>
    </message>
    <message>
        <source>Place: %1</source>
        <translation>Miejsce: %1</translation>
    </message>
</context>
<context>
    <name>GraphicPreviewWidget</name>
    <message>
        <source>Sliders</source>
        <translation>Suwaki</translation>
    </message>
    <message>
        <source>Graphic view</source>
        <translation>Widok graficzny</translation>
    </message>
    <message>
        <source>Open layout</source>
        <translation>Otwórz układ</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Zapisz układ</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Tło</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Zablokuj</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pełny ekran</translation>
    </message>
    <message>
        <source>Open background image</source>
        <translation>Otwórz obraz tła</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Plik: %1</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>The history file %1 is damaged.</source>
        <translation>Plik historii %1 jest uszkodzony.</translation>
    </message>
    <message>
        <source>The history file %1 is in use by another program.</source>
        <translation>Plik historii %1 jest używany przez inny program.</translation>
    </message>
    <message>
        <source>The disk of the history file %1 is full.</source>
        <translation>Dysk z plikiem historii %1 jest pełny.</translation>
    </message>
    <message>
        <source>The history file %1 cannot be written or read.</source>
        <translation>Nie można zapisać ani odczytać pliku historii %1.</translation>
    </message>
    <message>
        <source>The history file %1 cannot be used: %2</source>
        <translation>Nie można użyć pliku historii %1: %2</translation>
    </message>
    <message>
        <source>The SQLite driver of Qt is not installed.</source>
        <translation>Sterownik SQLite biblioteki Qt nie jest zainstalowany.</translation>
    </message>
    <message>
        <source>No history has been recorded yet (%1 does not exist).</source>
        <translation>Nie zapisano jeszcze żadnej historii (plik %1 nie istnieje).</translation>
    </message>
    <message>
        <source>The folder of the history file %1 cannot be made.</source>
        <translation>Nie można utworzyć katalogu pliku historii %1.</translation>
    </message>
    <message>
        <source>The history file %1 was written by a newer version of the tool.</source>
        <translation>Plik historii %1 został zapisany przez nowszą wersję programu.</translation>
    </message>
</context>
<context>
    <name>HistoryEvent</name>
    <message>
        <source>Channel %1 output shorted</source>
        <translation>Kanał %1: zwarcie wyjścia</translation>
    </message>
    <message>
        <source>Channel %1 triac shorted</source>
        <translation>Kanał %1: zwarcie triaka</translation>
    </message>
    <message>
        <source>Channel %1 overload</source>
        <translation>Kanał %1: przeciążenie</translation>
    </message>
    <message>
        <source>Channel %1 fuse missing</source>
        <translation>Kanał %1: brak bezpiecznika</translation>
    </message>
    <message>
        <source>Channel %1 open circuit</source>
        <translation>Kanał %1: przerwa w obwodzie</translation>
    </message>
    <message>
        <source>Temperature %1 too high</source>
        <translation>Za wysoka temperatura %1</translation>
    </message>
    <message>
        <source>Phase %1 loss</source>
        <translation>Zanik fazy %1</translation>
    </message>
    <message>
        <source>Phase %1 error</source>
        <translation>Błąd fazy %1</translation>
    </message>
    <message>
        <source>Thermistor %1 missing</source>
        <translation>Brak termistora %1</translation>
    </message>
    <message>
        <source>Thermistor %1 shorted</source>
        <translation>Zwarcie termistora %1</translation>
    </message>
    <message>
        <source>Module %1 not responding</source>
        <translation>Moduł %1 nie odpowiada</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Error gone</source>
        <translation>Błąd ustąpił</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Warning gone</source>
        <translation>Ostrzeżenie ustąpiło</translation>
    </message>
    <message>
        <source>Fan stopped</source>
        <translation>Wentylator stanął</translation>
    </message>
    <message>
        <source>Fan running</source>
        <translation>Wentylator pracuje</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Utrata połączenia</translation>
    </message>
    <message>
        <source>Connection back</source>
        <translation>Połączenie wróciło</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Usunięto</translation>
    </message>
    <message>
        <source>Errors cleared</source>
        <translation>Kasowanie błędów</translation>
    </message>
    <message>
        <source>Configuration read</source>
        <translation>Konfiguracja pobrana</translation>
    </message>
    <message>
        <source>Configuration sent</source>
        <translation>Konfiguracja wysłana</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Przesyłanie nieudane</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>połączenie odrzucone</translation>
    </message>
    <message>
        <source>closed by the dimmer</source>
        <translation>zamknięte przez ściemniacz</translation>
    </message>
    <message>
        <source>network error</source>
        <translation>błąd sieci</translation>
    </message>
    <message>
        <source>connection error</source>
        <translation>błąd połączenia</translation>
    </message>
    <message>
        <source>Fan %1</source>
        <translation>Wentylator %1</translation>
    </message>
    <message>
        <source>the dimmer did not confirm it</source>
        <translation>ściemniacz tego nie potwierdził</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>wysyłanie</translation>
    </message>
    <message>
        <source>sending %1</source>
        <translation>wysyłanie %1</translation>
    </message>
    <message>
        <source>reading</source>
        <translation>pobieranie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>HistoryEventModel</name>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Dimmer</source>
        <translation>Ściemniacz</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Zdarzenie</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Szczegóły</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>All events</source>
        <translation>Wszystkie zdarzenia</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Błędy</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Ostrzeżenia</translation>
    </message>
    <message>
        <source>Fans</source>
        <translation>Wentylatory</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message>
        <source>Errors cleared</source>
        <translation>Kasowanie błędów</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Ostatnia godzina</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation>Ostatnie 24 godziny</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Ostatnie 7 dni</translation>
    </message>
    <message>
        <source>Everything</source>
        <translation>Całość</translation>
    </message>
    <message>
        <source>From - to</source>
        <translation>Od – do</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Eksport CSV...</translation>
    </message>
    <message>
        <source>Save the events shown as a CSV file</source>
        <translation>Zapisz pokazane zdarzenia w pliku CSV</translation>
    </message>
    <message>
        <source>Dimmer:</source>
        <translation>Ściemniacz:</translation>
    </message>
    <message>
        <source>Events:</source>
        <translation>Zdarzenia:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Czas:</translation>
    </message>
    <message>
        <source>Trend:</source>
        <translation>Wykres:</translation>
    </message>
    <message>
        <source>Older events and measurements are deleted</source>
        <translation>Starsze zdarzenia i pomiary są usuwane</translation>
    </message>
    <message>
        <source>All dimmers</source>
        <translation>Wszystkie ściemniacze</translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n zdarzenie</numerusform>
            <numerusform>%n zdarzenia</numerusform>
            <numerusform>%n zdarzeń</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a dimmer to see its trends.</source>
        <translation>Wybierz ściemniacz, aby zobaczyć jego wykresy.</translation>
    </message>
    <message>
        <source>History is not being recorded. %1</source>
        <translation>Historia nie jest zapisywana. %1</translation>
    </message>
    <message>
        <source>Export history</source>
        <translation>Eksport historii</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Pliki CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Nie można zapisać pliku %1.</translation>
    </message>
    <message>
        <source>Keep history (days):</source>
        <translation>Przechowuj historię (dni):</translation>
    </message>
</context>
<context>
    <name>HistoryRecorder</name>
    <message>
        <source>%1 Monitoring goes on, but no history is recorded until the tool is started again.</source>
        <translation>%1 Monitorowanie trwa nadal, ale historia nie będzie zapisywana aż do ponownego uruchomienia programu.</translation>
    </message>
</context>
<context>
    <name>HistoryTrendModel</name>
    <message>
        <source>Temperatures</source>
        <translation>Temperatury</translation>
    </message>
    <message>
        <source>Phase voltages</source>
        <translation>Napięcia faz</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Prąd</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Częstotliwość</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>Czujnik %1</translation>
    </message>
    <message>
        <source>Phase %1</source>
        <translation>Faza %1</translation>
    </message>
</context>
<context>
    <name>HistoryTrendView</name>
    <message>
        <source>No measurements in this range.</source>
        <translation>Brak pomiarów w tym zakresie.</translation>
    </message>
</context>
<context>
    <name>LayoutFile</name>
    <message>
        <source>The file is too large for a layout (at most %1 MB).</source>
        <translation>Plik jest za duży jak na układ (najwyżej %1 MB).</translation>
    </message>
    <message>
        <source>This file is not a layout: it has no list of channels, or values of the wrong kind.</source>
        <translation>Ten plik nie jest układem: nie ma listy kanałów albo zawiera wartości złego rodzaju.</translation>
    </message>
    <message>
        <source>The layout&apos;s picture can not be used; the plan is kept as it was.</source>
        <translation>Nie można użyć obrazu z układu; plan pozostaje bez zmian.</translation>
    </message>
    <message>
        <source>The picture is too large (%1 × %2 pixels; at most %3 megapixels).</source>
        <translation>Obraz jest za duży (%1 × %2 pikseli; najwyżej %3 megapikseli).</translation>
    </message>
    <message>
        <source>The picture can not be read: %1</source>
        <translation>Nie można odczytać obrazu: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Summary</source>
        <translation>Przegląd</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Urządzenia</translation>
    </message>
    <message>
        <source>Discover</source>
        <translation>Wyszukaj</translation>
    </message>
    <message>
        <source>Read configuration</source>
        <translation>Pobierz konfigurację</translation>
    </message>
    <message>
        <source>Send configuration</source>
        <translation>Wyślij konfigurację</translation>
    </message>
    <message>
        <source>Load configuration from file</source>
        <translation>Wczytaj konfigurację z pliku</translation>
    </message>
    <message>
        <source>Save configuration to file</source>
        <translation>Zapisz konfigurację do pliku</translation>
    </message>
    <message>
        <source>Copy configuration</source>
        <translation>Kopiuj konfigurację</translation>
    </message>
    <message>
        <source>Paste configuration</source>
        <translation>Wklej konfigurację</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programowanie</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Discover devices</source>
        <translation>Wyszukaj urządzenia</translation>
    </message>
    <message>
        <source>English language</source>
        <translation>Język angielski</translation>
    </message>
    <message>
        <source>Polish language</source>
        <translation>Język polski</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Instrukcja</translation>
    </message>
    <message>
        <source>Show manual</source>
        <translation>Pokaż instrukcję obsługi</translation>
    </message>
    <message>
        <source>About application</source>
        <translation>O aplikacji</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>Configuration %1 exists on list. Overwrite?</source>
        <translation>Konfiguracja %1 jest już na liście. Zastąpić?</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sukces</translation>
    </message>
    <message>
        <source>Configuration successfuly loaded.</source>
        <translation>Konfiguracja została wczytana.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>Ustawienia sieci</translation>
    </message>
    <message>
        <source>Change network settings from copied configuration?</source>
        <translation>Przejąć ustawienia sieci ze skopiowanej konfiguracji?</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Zmiana nazwy</translation>
    </message>
    <message>
        <source>Set new name</source>
        <translation>Podaj nową nazwę</translation>
    </message>
    <message>
        <source>To long name</source>
        <translation>Za długa nazwa</translation>
    </message>
    <message>
        <source>You can set only 32 characters</source>
        <translation>Nazwa może mieć najwyżej 32 znaki</translation>
    </message>
    <message>
        <source>Wrong character</source>
        <translation>Niedozwolony znak</translation>
    </message>
    <message>
        <source>You can only use ASCII characters in name.</source>
        <translation>W nazwie można używać tylko znaków ASCII.</translation>
    </message>
    <message>
        <source>Clear connections</source>
        <translation>Usuwanie połączeń</translation>
    </message>
    <message>
        <source>This operation will clear all current connections and downloaded configs. Are you sure?</source>
        <translation>Ta operacja usunie wszystkie bieżące połączenia i pobrane konfiguracje. Czy na pewno?</translation>
    </message>
    <message>
        <source>No devices</source>
        <translation>Brak urządzeń</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>Nie znaleziono urządzeń</translation>
    </message>
    <message>
        <source>You inserted wrong passwords to those devices. Try another one or cancel.</source>
        <translation>Podano błędne hasła do tych urządzeń. Spróbuj innych lub anuluj.</translation>
    </message>
    <message>
        <source>No selected devices.</source>
        <translation>Nie wybrano urządzeń.</translation>
    </message>
    <message>
        <source>Get configs</source>
        <translation>Pobieranie konfiguracji</translation>
    </message>
    <message>
        <source>Would you like to get configs from devices?</source>
        <translation>Czy pobrać konfiguracje z urządzeń?</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Błąd połączenia</translation>
    </message>
    <message>
        <source>You are not connected with any dimmer. Try to connect first</source>
        <translation>Brak połączenia z jakimkolwiek ściemniaczem. Najpierw nawiąż połączenie</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Select device to download config.</source>
        <translation>Wybierz urządzenie, z którego pobrać konfigurację.</translation>
    </message>
    <message>
        <source>Select device to upload config.</source>
        <translation>Wybierz urządzenie, do którego wysłać konfigurację.</translation>
    </message>
    <message>
        <source>Different IP</source>
        <translation>Inny adres IP</translation>
    </message>
    <message>
        <source>Device IP and config&apos;s IP are different. Continue?</source>
        <translation>Adres IP urządzenia różni się od adresu IP w konfiguracji. Kontynuować?</translation>
    </message>
    <message>
        <source>Scene %1</source>
        <translation>Scena %1</translation>
    </message>
    <message>
        <source>Program&apos;s language</source>
        <translation>Język programu</translation>
    </message>
    <message>
        <source>You have to restart the application so that this change takes effect.</source>
        <translation>Aby zmiana zaczęła działać, uruchom program ponownie.</translation>
    </message>
    <message>
        <source>Program name: %1
Program version: %2
</source>
        <translation>Nazwa programu: %1
Wersja programu: %2
</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Devices</source>
        <translation>&amp;Urządzenia</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nowy</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otwórz</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Zapisz</translation>
    </message>
    <message>
        <source>Open &amp;layout</source>
        <translation>Otwórz &amp;układ</translation>
    </message>
    <message>
        <source>Save l&amp;ayout</source>
        <translation>Zapisz ukł&amp;ad</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>&amp;Discover</source>
        <translation>&amp;Wyszukaj</translation>
    </message>
    <message>
        <source>&amp;Read configuration</source>
        <translation>&amp;Pobierz konfigurację</translation>
    </message>
    <message>
        <source>&amp;Send configuration</source>
        <translation>Wyś&amp;lij konfigurację</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Polish</source>
        <translation>&amp;Polski</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Instrukcja</translation>
    </message>
    <message>
        <source>&amp;Contact</source>
        <translation>&amp;Kontakt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>O &amp;Qt</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pełny ekran</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Zamknij pełny ekran</translation>
    </message>
    <message>
        <source>The manual %1 was not found. It is looked for in:
%2</source>
        <translation>Nie znaleziono instrukcji %1. Program szuka jej w:
%2</translation>
    </message>
    <message>
        <source>No program to show PDF files could be started. The manual is here:
%1</source>
        <translation>Nie udało się uruchomić programu do wyświetlania plików PDF. Instrukcja znajduje się tutaj:
%1</translation>
    </message>
    <message>
        <source>Remove configuration</source>
        <translation>Usuń konfigurację</translation>
    </message>
    <message>
        <source>Remove the selected configuration from the list</source>
        <translation>Usuń zaznaczoną konfigurację z listy</translation>
    </message>
    <message>
        <source>Configuration %1 has unsaved changes. Remove it from the list anyway?</source>
        <translation>Konfiguracja %1 ma niezapisane zmiany. Mimo to usunąć ją z listy?</translation>
    </message>
    <message>
        <source>the stage plan</source>
        <translation>plan sceny</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>These have unsaved changes:
%1

Save them before closing?</source>
        <translation>Niezapisane zmiany są w:
%1

Zapisać je przed zamknięciem?</translation>
    </message>
    <message>
        <source>Save all…</source>
        <translation>Zapisz wszystko…</translation>
    </message>
    <message>
        <source>Save %1 as...</source>
        <translation>Zapisz %1 jako...</translation>
    </message>
    <message>
        <source>Configuration %1 sent to %2.</source>
        <translation>Konfiguracja %1 została wysłana do %2.</translation>
    </message>
    <message>
        <source>Re&amp;move configuration</source>
        <translation>U&amp;suń konfigurację</translation>
    </message>
    <message>
        <source>Out of range:</source>
        <translation>Poza zakresem:</translation>
    </message>
    <message>
        <source>%1 was read with a change.</source>
        <translation>Plik %1 wczytano ze zmianą.</translation>
    </message>
    <message>
        <source>%1 holds values that a dimmer can not take. They are kept so that you can correct them; the configuration can not be sent until then.</source>
        <translation>Plik %1 zawiera wartości, których ściemniacz nie przyjmie. Zostały zachowane, aby można je było poprawić; do tego czasu konfiguracji nie można wysłać.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Plik: %1</translation>
    </message>
    <message>
        <source>The configuration %1 can not be sent: these values are out of range. Correct them first.</source>
        <translation>Nie można wysłać konfiguracji %1: te wartości są poza zakresem. Najpierw je popraw.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>Po&amp;równaj z…</translation>
    </message>
    <message>
        <source>Compare the selected configuration with another one or with a file</source>
        <translation>Porównaj wybraną konfigurację z inną lub z plikiem</translation>
    </message>
    <message>
        <source>&amp;Preview changes before sending</source>
        <translation>Pokaż &amp;zmiany przed wysłaniem</translation>
    </message>
    <message>
        <source>Before sending, read the dimmer and show what sending changes</source>
        <translation>Przed wysłaniem odczytaj ściemniacz i pokaż, co zmieni wysłanie</translation>
    </message>
    <message>
        <source>&amp;Back up all…</source>
        <translation>&amp;Kopia zapasowa wszystkich…</translation>
    </message>
    <message>
        <source>Save the configuration of every connected dimmer into a folder</source>
        <translation>Zapisz konfigurację każdego połączonego ściemniacza w folderze</translation>
    </message>
    <message>
        <source>Reading the configuration of %1 (%2) to show what sending changes. Please wait</source>
        <translation>Odczyt konfiguracji %1 (%2), aby pokazać, co zmieni wysłanie. Proszę czekać</translation>
    </message>
    <message>
        <source>The configuration of %1 could not be read (%2), so what sending changes can not be shown. Send %3 anyway?</source>
        <translation>Nie udało się odczytać konfiguracji %1 (%2), więc nie można pokazać, co zmieni wysłanie. Wysłać mimo to %3?</translation>
    </message>
    <message>
        <source>Sending %1 to %2 changes this on the dimmer:</source>
        <translation>Wysłanie %1 do %2 zmieni w ściemniaczu:</translation>
    </message>
    <message>
        <source>On the dimmer</source>
        <translation>W ściemniaczu</translation>
    </message>
    <message>
        <source>To be sent</source>
        <translation>Do wysłania</translation>
    </message>
    <message>
        <source>Compare configurations</source>
        <translation>Porównanie konfiguracji</translation>
    </message>
    <message>
        <source>Select a configuration in the list first.</source>
        <translation>Najpierw wybierz konfigurację na liście.</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>wiersz %1</translation>
    </message>
    <message>
        <source>A file…</source>
        <translation>Plik…</translation>
    </message>
    <message>
        <source>Compare %1 with:</source>
        <translation>Porównaj %1 z:</translation>
    </message>
    <message>
        <source>From %1 to %2:</source>
        <translation>Od %1 do %2:</translation>
    </message>
    <message>
        <source>The folder %1 can not be written into. Choose another one.</source>
        <translation>Nie można zapisywać w folderze %1. Wybierz inny.</translation>
    </message>
    <message>
        <source>Back up all</source>
        <translation>Kopia zapasowa wszystkich</translation>
    </message>
    <message>
        <source>Reading %1 of %2: %3 (%4)</source>
        <translation>Odczyt %1 z %2: %3 (%4)</translation>
    </message>
</context>
<context>
    <name>PreviewEnvironment</name>
    <message>
        <source>Save…</source>
        <translation>Zapisz…</translation>
    </message>
</context>
<context>
    <name>ProgrammingPage</name>
    <message>
        <source>SCENE</source>
        <translation>SCENA</translation>
    </message>
    <message>
        <source>PROGRAM</source>
        <translation>PROGRAM</translation>
    </message>
    <message>
        <source>Fade in time:</source>
        <translation>Czas narastania:</translation>
    </message>
    <message>
        <source>copy scene</source>
        <translation>kopiuj scenę</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation>Czas trwania:</translation>
    </message>
    <message>
        <source>paste scene</source>
        <translation>wklej scenę</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>W górę</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>W dół</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maksimum</translation>
    </message>
    <message>
        <source>Maximum scenes reached. You can not add another one</source>
        <translation>Osiągnięto maksymalną liczbę scen. Nie można dodać kolejnej</translation>
    </message>
    <message>
        <source>No enabled scenes</source>
        <translation>Brak włączonych scen</translation>
    </message>
    <message>
        <source>There are no available scenes in current configuration</source>
        <translation>Brak dostępnych scen w bieżącej konfiguracji</translation>
    </message>
    <message>
        <source>Add scene</source>
        <translation>Dodaj scenę</translation>
    </message>
    <message>
        <source>Add scene to program</source>
        <translation>Dodaj scenę do programu</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>There must be at least one scene in program.</source>
        <translation>Program musi zawierać co najmniej jedną scenę.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>LAST</source>
        <translation>OSTATNI</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>NAJWYŻSZY</translation>
    </message>
    <message>
        <source>ALWAYS ON</source>
        <translation>ZAWSZE WŁ.</translation>
    </message>
    <message>
        <source>DMX1</source>
        <translation>DMX1</translation>
    </message>
    <message>
        <source>DMX2</source>
        <translation>DMX2</translation>
    </message>
    <message>
        <source>UNIVERSE 1</source>
        <translation>UNIWERSUM 1</translation>
    </message>
    <message>
        <source>UNIVERSE 2</source>
        <translation>UNIWERSUM 2</translation>
    </message>
    <message>
        <source>UNIVERSE 3</source>
        <translation>UNIWERSUM 3</translation>
    </message>
    <message>
        <source>is DMX1/DMX2</source>
        <translation>is DMX1/DMX2</translation>
    </message>
    <message>
        <source>is DMX2/DMX1</source>
        <translation>is DMX2/DMX1</translation>
    </message>
    <message>
        <source>is DMX1/DMX2 CAPTURE</source>
        <translation>is DMX1/DMX2 PRZECHWYT</translation>
    </message>
    <message>
        <source>is DMX2/DMX1 CAPTURE</source>
        <translation>is DMX2/DMX1 PRZECHWYT</translation>
    </message>
    <message>
        <source>is DMX1/UNVRS 1</source>
        <translation>is DMX1/UNIW 1</translation>
    </message>
    <message>
        <source>is DMX1/UNVRS1 CAPT.</source>
        <translation>is DMX1/UNIW1 PRZECHW.</translation>
    </message>
    <message>
        <source>is UNVRS 1/DMX1</source>
        <translation>is UNIW 1/DMX1</translation>
    </message>
    <message>
        <source>is UNVRS 1/DMX1 CAPT.</source>
        <translation>is UNIW 1/DMX1 PRZECHW.</translation>
    </message>
    <message>
        <source>Artnet1</source>
        <translation>Artnet1</translation>
    </message>
    <message>
        <source>Artnet2</source>
        <translation>Artnet2</translation>
    </message>
    <message>
        <source>Artnet3</source>
        <translation>Artnet3</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Always on</source>
        <translation>Zawsze wł.</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Brak sygnału</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Suma</translation>
    </message>
</context>
<context>
    <name>RigBackup</name>
    <message>
        <source>Can not write into the folder %1: %2</source>
        <translation>Nie można zapisywać w folderze %1: %2</translation>
    </message>
    <message>
        <source>Can not write the file: %1</source>
        <translation>Nie można zapisać pliku: %1</translation>
    </message>
    <message>
        <source>Can not write the file %1.</source>
        <translation>Nie można zapisać pliku %1.</translation>
    </message>
    <message>
        <source>Too many files named %1 in the folder.</source>
        <translation>Za dużo plików o nazwie %1 w folderze.</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Curves</source>
        <translation>Krzywe</translation>
    </message>
    <message>
        <source>Logarithmic</source>
        <translation>Logarytmiczna</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Liniowa</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Wykładnicza</translation>
    </message>
    <message>
        <source>ON - OFF</source>
        <translation>WŁ. - WYŁ.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Odwrócona</translation>
    </message>
    <message>
        <source>User1</source>
        <translation>Własna 1</translation>
    </message>
    <message>
        <source>User2</source>
        <translation>Własna 2</translation>
    </message>
    <message>
        <source>User3</source>
        <translation>Własna 3</translation>
    </message>
    <message>
        <source>User4</source>
        <translation>Własna 4</translation>
    </message>
    <message>
        <source>User5</source>
        <translation>Własna 5</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>kopiuj</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>wklej</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Edit curve</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>set</source>
        <translation>ustaw</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maska</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Brama</translation>
    </message>
    <message>
        <source>ArtNet</source>
        <translation>ArtNet</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Podsieć</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Universe A</source>
        <translation>Uniwersum A</translation>
    </message>
    <message>
        <source>Universe B</source>
        <translation>Uniwersum B</translation>
    </message>
    <message>
        <source>Universe C</source>
        <translation>Uniwersum C</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>Wentylator</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>WŁ.</translation>
    </message>
    <message>
        <source>HYSTYSTERESIS</source>
        <translation>HISTEREZA</translation>
    </message>
    <message>
        <source>PROPORTIONAL</source>
        <translation>PROPORCJONALNY</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maks.</translation>
    </message>
    <message>
        <source>LCD display</source>
        <translation>Wyświetlacz LCD</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Wygaszacz ekranu</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Start screen</source>
        <translation>Ekran startowy</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Hasła</translation>
    </message>
    <message>
        <source>Use passwords</source>
        <translation>Używaj haseł</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Ekspert</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Brak sygnału</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>WYŁ.</translation>
    </message>
    <message>
        <source>SLOW TURN OFF</source>
        <translation>POWOLNE WYGASZENIE</translation>
    </message>
    <message>
        <source>HOLD</source>
        <translation>PODTRZYMANIE</translation>
    </message>
    <message>
        <source>SCENE</source>
        <translation>SCENA</translation>
    </message>
    <message>
        <source>PROGRAM</source>
        <translation>PROGRAM</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Punkt %1</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>Ustawienia sieci</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid IPv4 address.
Enter four numbers from 0 to 255 separated by dots, for example 2.0.0.2.</source>
        <translation>&quot;%1&quot; nie jest poprawnym adresem IPv4.
Wpisz cztery liczby od 0 do 255 oddzielone kropkami, na przykład 2.0.0.2.</translation>
    </message>
</context>
<context>
    <name>StatusReport</name>
    <message>
        <source>CHANNEL %1</source>
        <translation>KANAŁ %1</translation>
    </message>
    <message>
        <source>TEMPERATURE %1 HIGH</source>
        <translation>WYSOKA TEMPERATURA %1</translation>
    </message>
    <message>
        <source>Channel outputs:</source>
        <translation>Wyjścia kanałów:</translation>
    </message>
    <message>
        <source>Errors and warnings: none</source>
        <translation>Błędy i ostrzeżenia: brak</translation>
    </message>
    <message>
        <source>Errors and warnings:</source>
        <translation>Błędy i ostrzeżenia:</translation>
    </message>
    <message>
        <source>error</source>
        <translation>błąd</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>ostrzeżenie</translation>
    </message>
    <message>
        <source>The dimmer reports errors in its memory.</source>
        <translation>Ściemniacz ma zapisane błędy w pamięci.</translation>
    </message>
</context>
<context>
    <name>WaitDialog</name>
    <message>
        <source>Please Wait</source>
        <translation>Proszę czekać</translation>
    </message>
</context>
</TS>
