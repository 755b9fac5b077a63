<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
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
        <source>Searches the network for dimmers, as the window&apos;s Discover does, and lists every answer: address, name, channel count and whether it has passwords.</source>
        <translation>Wyszukuje ściemniacze w sieci, tak jak polecenie Wyszukaj w oknie programu, i wypisuje każdą odpowiedź: adres, nazwę, liczbę kanałów oraz to, czy ściemniacz ma hasła.</translation>
    </message>
    <message>
        <source>Save configurations into .cfg940 files.</source>
        <translation>Zapisz konfiguracje w plikach .cfg940.</translation>
    </message>
    <message>
        <source>Downloads the configuration of each dimmer into DIR/&lt;address&gt;.cfg940.</source>
        <translation>Pobiera konfigurację każdego ściemniacza do pliku DIR/&lt;adres&gt;.cfg940.</translation>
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
        <source>Show a dimmer&apos;s live status.</source>
        <translation>Pokaż bieżący stan ściemniacza.</translation>
    </message>
    <message>
        <source>Shows the live status of the dimmer at ADDRESS: measurements, channel levels, errors and warnings.</source>
        <translation>Pokazuje bieżący stan ściemniacza o adresie ADDRESS: pomiary, poziomy kanałów, błędy i ostrzeżenia.</translation>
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
        <translation>Ustaw nazwę ściemniacza.</translation>
    </message>
    <message>
        <source>Sets the label of the dimmer at ADDRESS to TEXT.</source>
        <translation>Ustawia nazwę ściemniacza o adresie ADDRESS na TEXT.</translation>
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
        <source>Exit codes: 0 success, 1 an operation failed, 2 a usage error.</source>
        <translation>Kody wyjścia: 0 sukces, 1 operacja nie powiodła się, 2 błąd użycia.</translation>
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
        <source>The dimmer has passwords: give one with -p or %1.</source>
        <translation>Ściemniacz ma hasła: podaj hasło opcją -p lub w zmiennej %1.</translation>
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
        <source>no IP</source>
        <translation>brak IP</translation>
    </message>
    <message>
        <source>%1: the file&apos;s IP %2 can not be a dimmer&apos;s address.</source>
        <translation>%1: adres IP %2 z pliku nie może być adresem ściemniacza.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(brak)</translation>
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
        <source>Show every new status (every 3 s) until interrupted; with --json one object per line.</source>
        <translation>Pokazuj każdy nowy stan (co 3 s) aż do przerwania; z --json jeden obiekt w wierszu.</translation>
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
        <translation>Nowa nazwa: do 32 znaków ASCII.</translation>
    </message>
    <message>
        <source>Give an address and a text.</source>
        <translation>Podaj adres i tekst.</translation>
    </message>
    <message>
        <source>Label of %1 set to &quot;%2&quot;.</source>
        <translation>Nazwa %1 ustawiona na &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Give at least one file.</source>
        <translation>Podaj co najmniej jeden plik.</translation>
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
        <source>%1: the dimmer did not answer.</source>
        <translation>%1: ściemniacz nie odpowiedział.</translation>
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
    <name>MainWindow</name>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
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
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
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
        <source>Discover devices</source>
        <translation>Wyszukaj urządzenia</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>English language</source>
        <translation>Język angielski</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polski</translation>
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
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>About application</source>
        <translation>O aplikacji</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>O Qt</translation>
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
        <source>There was an error while opening file.</source>
        <translation>Wystąpił błąd podczas otwierania pliku.</translation>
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
        <source>Error while opening file.</source>
        <translation>Błąd podczas otwierania pliku.</translation>
    </message>
    <message>
        <source>Error while writing file.</source>
        <translation>Błąd podczas zapisu pliku.</translation>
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
        <source>History</source>
        <translation>Historia</translation>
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
