/*
 * Holds the help prose for each HelpTopic as lists of paragraphs and serves it through two
 * lookups: title gives a topic's heading, and text gives its paragraphs joined into one string.
 * Each list lives in a function-local static that is built on first use and kept for the rest of
 * the process, so the references handed out never dangle. The Start topic is not written out on
 * its own. It is assembled once from the introduction, the member, course and lesson sections and
 * the closing paragraphs, so an edit to any of those sections shows on both pages.
 */
#include "HelpTopic.h"

#include <QStringList>

namespace {

// The member archive guide, thirteen paragraphs. They cover what a card holds, the photo and its
// full-size view, the archive as a record, inserting and editing, Duplica, taking and retouching a
// photo, and the body mass index button. They also cover search filters, cards whose membership
// has expired, members without a partner, attachments, and printing or export. It is served alone
// for HelpTopic::Members and is also the second section of the start page.
const QStringList& memberArchive() {
    // As a function-local static, the language initialises this once, on the first call, and makes
    // any other thread arriving meanwhile wait. Each QStringLiteral is made at compile time, so
    // building the list converts no text at run time.
    static const QStringList paragraphs = {
        QStringLiteral(
            "L'app Archivio Iscritti è uno schedario in cui registrare i dati degli utenti abbonati alla "
            "propria scuola di ballo per poi importarli nelle schede delle lezioni dei vari corsi. Di ogni "
            "iscritto è possibile annotare il cognome e nome, il sesso, il luogo e la data di nascita, la "
            "cittadinanza, l'indirizzo di residenza, il codice fiscale, il peso in chilogrammi, la statura "
            "in centimetri, i corsi di ballo frequentati (ad esempio, balli di gruppo, balli di coppia, "
            "balli da sala, salsa, merengue, bachata, cha cha cha, rumba, tango, zumba ecc.), il livello di "
            "competenza (principiante, intermedio, avanzato), l'indirizzo e-mail, il numero di telefono di "
            "casa e quello del cellulare, il numero di tessera di iscrizione con relativa data di rilascio e "
            "di scadenza, la quota di iscrizione versata, il nome dell'eventuale partner di ballo, il suo "
            "luogo e la sua data di nascita, il suo indirizzo di residenza e ogni ulteriore annotazione."),
        QStringLiteral(
            "Ciascuna scheda può essere corredata della foto dell'abbonato in formato Jpeg o Bitmap che "
            "viene ridotta in scala in automatico per adeguarsi alle dimensioni del riquadro di anteprima. "
            "E' comunque possibile visualizzare l'immagine nelle sue dimensioni reali a tutto schermo "
            "facendo clic sull'icona della lente di ingrandimento."),
        QStringLiteral(
            "L'archivio degli iscritti può quindi essere usato come un registro storico in cui conservare "
            "dettagliate informazioni su tutti gli utenti della propria scuola di ballo pronte per essere "
            "recuperate velocemente all'occorrenza. Questa app è dotata di funzioni avanzate quali l'invio "
            "di e-mail all'abbonato e il controllo della validità del suo codice fiscale. La sua funzione "
            "principale è comunque quella di registrare i dati degli iscritti al fine di importarli nelle "
            "schede delle lezioni di ballo velocizzandone la compilazione."),
        QStringLiteral(
            "Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi di "
            "testo che interessano, caricare la foto del danzatore e premere il pulsante Salva. Si tenga "
            "presente che i campi riguardanti il nome dell'iscritto, i corsi di ballo frequentati, il numero "
            "di cellulare, la quota di iscrizione versata, il numero di tessera con relativa data di "
            "rilascio e di scadenza sono a compilazione obbligatoria. Per modificare una scheda esistente, "
            "bisogna visualizzarla nella schermata di lavoro usando le frecce di scorrimento dei record o la "
            "funzione di ricerca, apportare le modifiche desiderate e premere Salva."),
        QStringLiteral("Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede con dati "
                       "molto simili perché riferite, ad esempio, a familiari dello stesso iscritto. Per "
                       "duplicare la scheda di un abbonato, basta visualizzare quella già registrata in "
                       "archivio, fare clic sul pulsante Duplica, inserire i nuovi dati e premere Salva."),
        QStringLiteral("Per inserire la foto del danzatore, si può acquisirne l'immagine con la propria "
                       "webcam. Una volta aperta la finestra per l'acquisizione fotografica, bisogna premere "
                       "il pulsante Accendi webcam, far posizionare l'utente di fronte all'obiettivo e "
                       "scattargli una foto premendo il pulsante Cattura foto. Fatto ciò, si può importare "
                       "la foto nella scheda dei dati anagrafici servendosi dell'apposito pulsante. Infine, "
                       "bisogna memorizzare la scheda dell'abbonato premendo il pulsante Salva."),
        QStringLiteral("E' possibile visualizzare la foto a tutto schermo facendo clic sull'icona dello "
                       "zoom. Se si vuole ritoccare la foto acquisita, la si può salvare su disco, apportare "
                       "le modifiche con un software di grafica e ricaricarla nella scheda con il pulsante "
                       "Carica. Se si preferisce, anziché fotografare l'abbonato con una webcam, si può "
                       "scattargli una foto in formato Jpeg con una macchina fotografica digitale e "
                       "importarla nella scheda anagrafica sempre utilizzando il pulsante Carica."),
        QStringLiteral(
            "Il pulsante Calcola I.M.C. consente di calcolare l'indice di massa corporea dell'iscritto "
            "indicando il suo peso in kg, la statura in cm e il sesso. Tali informazioni possono risultare "
            "utili nel momento in cui si dovrà cercare un partner con i giusti requisiti fisici da abbinare "
            "al danzatore o alla danzatrice nei balli di coppia."),
        QStringLiteral("Per trovare le schede degli abbonati in archivio è possibile utilizzare uno o più "
                       "filtri di ricerca contemporaneamente. Ad esempio, si può ottenere l'elenco di tutti "
                       "gli iscritti alla propria scuola di ballo che frequentano un determinato corso, dei "
                       "danzatori con un certo livello di competenza o di quelli a cui è stata associata una "
                       "specifica parola nel campo delle note."),
        QStringLiteral("Il pulsante contraddistinto dall'icona dell'orologio consente di visualizzare il "
                       "riepilogo degli abbonati la cui tessera è scaduta e deve quindi essere rinnovata. E' "
                       "importante ricordarsi di aggiornare la data di scadenza della tessera nel momento in "
                       "cui l'utente provvede a rinnovare l'iscrizione."),
        QStringLiteral("Facendo clic sull'icona del ballerino che salta si visualizza l'elenco dei danzatori "
                       "a cui non è stato ancora abbinato un partner di ballo. Per abbinare un partner a un "
                       "iscritto, è sufficiente inserire i suoi dati nella relativa scheda."),
        QStringLiteral("La funzione Allega file consente di abbinare a ciascun iscritto fino a tre file di "
                       "qualsiasi genere che potrebbero contenere, ad esempio, la copia acquisita allo "
                       "scanner del documento di riconoscimento o della tessera di iscrizione. Il contenuto "
                       "di ogni allegato può essere descritto nell'apposito campo di testo e il file può "
                       "essere aperto in qualsiasi momento premendo il pulsante Apri."),
        QStringLiteral(
            "La scheda di ogni singolo danzatore può essere visualizzata in anteprima o stampata su carta, "
            "mentre l'intero archivio degli iscritti può essere esportato in un file di Excel.")};
    // A reference to the static is returned. It stays valid until the program exits, and callers
    // copy it only when they need a list of their own, as startPage does through +.
    return paragraphs;
}

// Six paragraphs: the start screen's two workplaces, backing up by copying the program folder,
// creating a course (one file with the GYM extension per course), opening a course from the list,
// and deleting it. Served for HelpTopic::CourseArchives and as the third section of the start
// page.
const QStringList& courseArchives() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "La schermata di partenza del software dà accesso a due ambienti di lavoro complementari: il "
            "primo permette di creare un nuovo corso di ballo, mentre il secondo va usato per aprire "
            "l'archivio di un corso di ballo esistente per registrare le prenotazioni degli iscritti alle "
            "lezioni. La prima operazione da effettuare consiste, quindi, nel premere il pulsante relativo "
            "all'ambiente di lavoro che si intende utilizzare."),
        QStringLiteral(
            "Il fatto che tutti i file degli archivi sono posizionati nella cartella di installazione del "
            "programma rende molto semplice realizzare una copia di sicurezza dei corsi di ballo creati. "
            "Infatti, per effettuare il backup dei file è sufficiente copiare l'intera cartella di Velvanta "
            "e incollarla su un qualsiasi supporto di memoria, ad esempio su un hard disk esterno o su una "
            "chiavetta USB. Per ripristinare i file di backup, basterà sovrascrivere la cartella di "
            "installazione del software con la copia di sicurezza."),
        QStringLiteral("Per generare un nuovo corso di ballo bisogna fare clic sul pulsante Creazione corso, "
                       "indicarne il nome per esteso nell'apposito campo di testo presente nella schermata "
                       "che appare e confermare l'operazione servendosi del pulsante in calce."),
        QStringLiteral(
            "Quando si crea un nuovo corso si genera un file di archivio nella cartella del programma "
            "caratterizzato dall'estensione GYM. Ogni archivio potrà contenere un numero illimitato di "
            "schede, ciascuna delle quali contenenti informazioni relative alla lezione e ai partecipanti. "
            "Per individuare il corso di ballo creato senza possibilità di errore, è buona norma assegnargli "
            "un nome il più possibile completo utilizzando parole chiave che indichino, ad esempio, se si "
            "tratta di un corso di danza classica, di ballo da sala, di liscio, di salsa, di tango, di zumba "
            "o di balli latino-americani quali il cha cha cha, la samba, il paso doble, la rumba e così "
            "via."),
        QStringLiteral("Una volta indicato il nome del corso nell'apposita casella di testo, l'utente dovrà "
                       "confermare l'operazione premendo il pulsante Applica e chiudi. A questo punto, si "
                       "tornerà nella finestra di partenza del programma dove si potrà fare clic sul "
                       "pulsante Prenotazione lezioni per visualizzare un elenco di selezione contenente "
                       "tutti i corsi di ballo creati. Fatto ciò, basterà fare clic sul nome del corso in "
                       "elenco che si intende gestire e premere il pulsante Apri archivio."),
        QStringLiteral(
            "L'icona del cestino consente di eliminare il corso di ballo selezionato. Questa funzione va "
            "utilizzata con molta cautela dal momento che un archivio eliminato non può essere recuperato.")};
    return paragraphs;
}

// Ten paragraphs on the lesson agenda. They cover a new lesson and its required fields, filling
// participants from the member archive, the fields of a lesson, Duplica, Trova and editing. They
// also cover the Confermata box, preview and print, and export without the participant names.
// Served for HelpTopic::Lessons and as the fourth section of the start page.
const QStringList& lessonBooking() {
    static const QStringList paragraphs = {
        QStringLiteral("L'app Prenotazione Lezioni va utilizzata come un'agenda in cui tenere traccia delle "
                       "singole lezioni e registrare le prenotazioni degli iscritti quando questi contattano "
                       "la scuola di ballo per confermare la propria partecipazione."),
        QStringLiteral(
            "Per compilare la scheda di una nuova lezione di ballo, bisogna fare clic sul pulsante Nuovo "
            "(icona del foglio bianco), compilare i campi di testo e premere Salva (icona del dischetto "
            "floppy). Si tenga presente che i campi riguardanti il tipo di lezione, la data di svolgimento e "
            "il nome dell'istruttore sono a compilazione obbligatoria."),
        QStringLiteral(
            "La compilazione dell'elenco dei partecipanti può essere velocizzata importando i dati "
            "dall'archivio degli iscritti. A tal fine, bisogna fare clic sull'icona della freccia rossa e "
            "selezionare il nominativo desiderato nella finestra di ricerca che appare."),
        QStringLiteral(
            "I dati da indicare in ciascuna scheda riguardano il tipo di lezione (ad esempio, apprendimento "
            "di sequenze di passi del ballo, posture corrette, ritmo, equilibrio, coordinazione ecc.), la "
            "data in cui avrà luogo, l'ora di inizio e di fine lezione, il nome dell'istruttore, l'elenco "
            "dei partecipanti (aggiornabile ogni volta che un iscritto conferma la propria partecipazione), "
            "il numero totale dei presenti, la location della lezione (ad esempio, la sala utilizzata nella "
            "sede della scuola di ballo) e ogni ulteriore annotazione."),
        QStringLiteral(
            "Il pulsante Duplica (icona di due fogli bianchi) può essere sfruttato quando si ha bisogno di "
            "creare una nuova lezione che ha molti dati in comune con una lezione già registrata in "
            "archivio. Per duplicare una scheda, basta visualizzarla nella finestra di lavoro, fare clic su "
            "Duplica, inserire la nuova data, apportare ogni ulteriore modifica desiderata e premere Salva."),
        QStringLiteral(
            "Il pulsante Trova consente di effettuare ricerche fra tutte le lezioni programmate nel corso "
            "selezionato e di richiamare la scheda di proprio interesse con un doppio clic. E' possibile "
            "effettuare ricerche in archivio anche utilizzando più filtri contemporaneamente. Ciò consente, "
            "ad esempio, di ottenere l'elenco di tutte le lezioni di ballo a cui ha partecipato un certo "
            "utente, di quelle tenute da un certo istruttore oppure di quelle nella cui scheda è stata "
            "inserita una specifica parola nel campo delle note."),
        QStringLiteral("Per aggiornare l'elenco dei partecipanti o qualsiasi altra informazione, bisogna "
                       "visualizzare la scheda della lezione di ballo nella schermata di lavoro usando le "
                       "frecce di scorrimento dei record o la funzione di ricerca, apportare le modifiche "
                       "desiderate nei campi di testo e premere Salva."),
        QStringLiteral("La casella Confermata va spuntata per annotare che la lezione di ballo è confermata, "
                       "ad esempio perché è stato raggiunto il numero minimo richiesto di partecipanti. Il "
                       "pulsante con l'icona del visto consente di visualizzare e stampare l'elenco di tutte "
                       "le lezioni non ancora confermate."),
        QStringLiteral("Appositi pulsanti consentono di visualizzare l'anteprima della scheda della lezione "
                       "di ballo aperta al momento e di stamparla su carta."),
        QStringLiteral(
            "E' inoltre possibile esportare le schede del corso di ballo in un foglio di Excel per poterlo "
            "condividere con chi non possiede lo stesso programma. L'esportazione riguarderà tutti i dati "
            "presenti in ciascuna lezione ad eccezione dell'elenco dei nomi dei partecipanti.")};
    return paragraphs;
}

// Three paragraphs on exporting all members to an XLS spreadsheet from the grid window. Used only
// for HelpTopic::MemberExport; it is not part of the start page. Its third paragraph is word for
// word the third of courseExport, held separately in each list.
const QStringList& memberExport() {
    static const QStringList paragraphs = {
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti gli iscritti registrati in "
                       "archivio in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con "
                       "qualsiasi software in grado di gestire i file in formato XLS (ad esempio, con Open "
                       "Office, Libre Office o Microsoft Office)."),
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                       "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                       "contenente tutte le schede in archivio, che potrà essere aperto immediatamente "
                       "rispondendo affermativamente al messaggio di domanda che appare."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli "
                       "un nome qualsiasi.")};
    return paragraphs;
}

// The lesson archive counterpart of memberExport, three paragraphs for HelpTopic::CourseExport;
// its first two paragraphs differ from that list in how they name what is exported.
const QStringList& courseExport() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare l'archivio delle lezioni del corso in un "
            "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di "
            "gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."),
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                       "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                       "contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
                       "affermativamente al messaggio di domanda che appare."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli "
                       "un nome qualsiasi.")};
    return paragraphs;
}

// One paragraph introducing the program as a whole. It has no topic of its own; only startPage
// uses it, as the first section of the start page.
const QStringList& startIntro() {
    static const QStringList paragraphs = {QStringLiteral(
        "Velvanta è un software rivolto alle scuole di ballo specializzate in uno o più stili di danza (ad "
        "esempio, scuole di danza classica, di danza moderna e contemporanea, di ballo latino-americano, di "
        "danze etniche, di ballo da sala, di hip hop ecc.) che consente di gestire le prenotazioni dei "
        "partecipanti alle lezioni di ballo e di archiviare i dati di ogni iscritto con la possibilità di "
        "essere avvisati alla scadenza dell'abbonamento. Il programma permette di creare un archivio per "
        "ogni corso organizzato dalla propria scuola di ballo in cui annotare le informazioni relative alle "
        "singole lezioni programmate e agli iscritti che si sono prenotati. E' possibile tenere traccia "
        "delle lezioni di ballo confermate e di quelle da confermare in base al numero totale degli utenti "
        "prenotati.")};
    return paragraphs;
}

// Five paragraphs that close the start page: spreadsheet export, use on a local network, running
// from a removable drive, access protection, and a closing summary. Like startIntro, it is reached
// only through startPage.
const QStringList& startClosing() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "Velvanta è fortemente integrato con Excel, dal momento che le app che compongono il software "
            "consentono di esportare i dati nel formato del programma della Microsoft. A tal fine, è "
            "sufficiente che nel proprio PC sia installata una qualsiasi applicazione per la gestione dei "
            "file in formato XLS (ad esempio, Open Office, Libre Office o Microsoft Office)."),
        QStringLiteral("Il software può essere usato anche in una rete locale se si ha necessità di "
                       "condividere gli archivi fra più postazioni di lavoro."),
        QStringLiteral("Velvanta può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare la "
                       "cartella del programma su pen-drive e fare doppio clic sull'icona dell'applicazione "
                       "per eseguirla. La copia della cartella su dispositivo esterno è anche il metodo più "
                       "veloce per effettuare il backup di tutti gli archivi."),
        QStringLiteral(
            "L'accesso al software è protetto da una password aggiornabile dall'utente che può essere "
            "cambiata tutte le volte che si desidera. Per il primo accesso al programma, bisogna utilizzare "
            "la parola chiave \"brunofelizqomp\" (scritta senza le virgolette)."),
        QStringLiteral("Velvanta è quindi lo strumento ideale per avere a portata di mano una dettagliata "
                       "rubrica degli iscritti nonché un'agenda delle lezioni di ballo programmate "
                       "aggiornabile in qualsiasi momento. L'utente resterà piacevolmente sorpreso nel "
                       "constatare come il software richieda tempi di apprendimento praticamente nulli.")};
    return paragraphs;
}

// Five paragraphs on deadlines. They cover the bell count on the start screen, entering the
// medical certificate date on a member card, the order, columns and filters of the list, the
// actions on it, and the note on archives that could not be read. Served only for
// HelpTopic::Deadlines.
const QStringList& deadlines() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "La campanella in alto a sinistra nella schermata iniziale indica quante scadenze "
            "richiedono attenzione: tessere associative scadute da poco o in scadenza, certificati "
            "medici scaduti o in scadenza e lezioni dei prossimi giorni non ancora confermate. Il "
            "numero viene ricalcolato ogni volta che si torna alla schermata iniziale; facendo clic "
            "sulla campanella si apre l'elenco delle scadenze."),
        QStringLiteral(
            "La data di scadenza del certificato medico si inserisce nella scheda dell'iscritto, "
            "nella casella Scadenza certificato medico sotto la foto: premendo un tasto qualsiasi si "
            "apre il calendario, con Canc o Backspace la data si cancella. La data viene salvata "
            "insieme alla scheda con il pulsante Salva e conservata nel database della scuola "
            "Velvanta.db, nella cartella del programma."),
        QStringLiteral(
            "Nell'elenco delle scadenze le voci più urgenti compaiono per prime; la colonna Giorni "
            "indica quanti giorni mancano alla scadenza, con il segno meno se la data è già passata. "
            "Le caselle in alto scelgono quali scadenze elencare (anche gli iscritti con la tessera "
            "valida ma senza la data del certificato) e per quanti giorni prima e dopo la data "
            "odierna: i giorni scelti valgono per tutta la scuola."),
        QStringLiteral(
            "Con un doppio clic su una voce si apre la scheda dell'iscritto o la lezione del corso. "
            "Stampa ed Esporta producono l'elenco su carta o in un file di Microsoft Excel "
            "(Scadenze.xls); Copia cellulari e Copia e-mail copiano negli appunti i numeri e gli "
            "indirizzi degli iscritti elencati, uno per riga, da incollare in un gruppo di messaggi "
            "o in una e-mail. Aggiorna rilegge gli archivi, per esempio dopo le modifiche fatte da "
            "un altro computer."),
        QStringLiteral("Sotto l'elenco viene indicato quante schede non hanno una data di scadenza valida e "
                       "quali archivi non è stato possibile leggere: le altre scadenze vengono comunque "
                       "elencate.")};
    return paragraphs;
}

// Four paragraphs on backups: what one copy holds and how it is named, making copies by hand and
// automatically at closing, choosing the backup folder, and restoring. Served only for
// HelpTopic::Backups.
const QStringList& backups() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante con il salvagente in alto a destra nella schermata iniziale apre le copie di "
            "sicurezza. Una copia è un unico file .zip con tutti i dati della scuola: l'archivio degli "
            "iscritti, gli archivi dei corsi, le foto, i documenti allegati, la password e il database "
            "Velvanta.db. Il nome del file indica la data e l'ora in cui la copia è stata fatta."),
        QStringLiteral(
            "Con Crea copia adesso si fa una copia in qualsiasi momento, anche mentre altri computer "
            "usano gli archivi. Se la casella Copia automatica alla chiusura è spuntata, il programma "
            "fa da sé una copia quando viene chiuso, se qualcosa è cambiato dall'ultima copia; una copia "
            "viene fatta anche prima di eliminare l'archivio di un corso. Delle copie automatiche si "
            "tengono le più recenti, nel numero scelto; le copie fatte a mano non vengono mai eliminate."),
        QStringLiteral(
            "Con Scegli... si sceglie la cartella delle copie, per esempio una chiavetta USB o un altro "
            "disco: la scelta vale per tutta la scuola. Se alla chiusura la chiavetta non è inserita, "
            "il programma avvisa che la copia non è stata fatta e si chiude comunque."),
        QStringLiteral(
            "Ripristina... rimette al loro posto i dati della copia selezionata nell'elenco o, se "
            "nessuna è selezionata, di un file scelto dall'utente. Prima di cambiare qualsiasi cosa il "
            "programma controlla la copia per intero e la rifiuta, spiegando il motivo, se è "
            "danneggiata o non è una copia di Velvanta; il ripristino richiede che il programma sia "
            "chiuso sugli altri computer. Lo stato attuale viene salvato in una copia con il motivo "
            "prima del ripristino, così anche il ripristino si può annullare.")};
    return paragraphs;
}

// Three paragraphs on the privacy menu of a member card: exporting everything held on one member,
// anonymising a member, and listing members whose membership lapsed long ago. Served only for
// HelpTopic::Privacy.
const QStringList& privacy() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante con lo scudo in alto a destra nella scheda dell'iscritto apre il menu della "
            "protezione dei dati. Esporta tutti i dati del socio... salva in un unico file .zip tutto "
            "ciò che la scuola conserva sul socio della scheda mostrata: un PDF con ogni campo della "
            "scheda, la data del certificato medico, i documenti allegati e tutte le lezioni a cui è "
            "stato prenotato, insieme alla foto e ai documenti allegati."),
        QStringLiteral(
            "Anonimizza socio... cancella i dati del socio che ha lasciato la scuola, dopo due "
            "conferme e una copia di sicurezza: la scheda resta al suo posto con il solo nome "
            "\"Socio anonimizzato n.\" seguito dal numero della scheda, la foto e i documenti "
            "allegati vengono eliminati (un documento che appartiene anche a un'altra scheda resta), "
            "nelle lezioni il suo nome diventa quello anonimo e la data del certificato viene "
            "cancellata. Le altre schede e le altre lezioni non cambiano. Se qualcosa non può essere "
            "fatto, per esempio perché un file è in uso, il messaggio finale lo dice e l'operazione "
            "si può ripetere. Le copie di sicurezza precedenti contengono ancora i dati finché non "
            "vengono eliminate."),
        QStringLiteral(
            "Soci cessati... (anche dalle Scadenze) elenca i soci con la tessera scaduta da più del "
            "numero di mesi scelto, i più vecchi per primi: se ne possono selezionare più d'uno e "
            "anonimizzarli insieme. Le schede anonimizzate non compaiono tra le tessere scadute, tra i "
            "soci senza partner né tra i partecipanti da scegliere per una lezione.")};
    return paragraphs;
}

// Three paragraphs on the attendance register of a lesson, the printable sign-in sheet and the
// attendance statistics. Served only for HelpTopic::Attendance.
const QStringList& attendance() {
    static const QStringList paragraphs = {
        QStringLiteral(
            "Il pulsante Registro presenze... della scheda lezione apre il registro della lezione "
            "mostrata, se è salvata: una riga per ogni partecipante, con la foto del socio e le "
            "segnalazioni tessera scaduta e certificato scaduto alla data della lezione. Si spunta chi "
            "è presente (Tutti presenti e Nessuno spuntano o tolgono tutte le righe) e con Salva il "
            "registro viene conservato nel database della scuola e il numero dei presenti diventa il "
            "Totale presenti della lezione."),
        QStringLiteral(
            "Anteprima foglio e Stampa foglio presenze producono il foglio da firmare: i dati della "
            "lezione in cima a ogni pagina e, per ogni partecipante, la foto, il nome, il cellulare, le "
            "segnalazioni e una casella per la firma."),
        QStringLiteral(
            "Il pulsante Statistiche... mostra per il corso aperto, o per tutti i corsi, le lezioni "
            "prenotate e frequentate da ogni partecipante, la media dei presenti mese per mese con il "
            "grafico, e chi, prenotato negli ultimi due mesi, non è presente da un certo numero di "
            "settimane. Ogni elenco si ordina facendo clic sul titolo di una colonna e si può stampare "
            "o esportare in Microsoft Excel.")};
    return paragraphs;
}

// Builds a new list by QStringList concatenation in reading order: 1 intro, 13 member, 6 course,
// 10 lesson and 5 closing paragraphs, 35 in all. The export, deadline, backup, privacy and
// attendance texts are left out and reachable only through their own topics.
QStringList startPage() {
    // Each + returns a new list, so this expression builds intermediate copies. It runs once per
    // process, through the static in paragraphs.
    return startIntro() + memberArchive() + courseArchives() + lessonBooking() + startClosing();
}

// Maps a topic to its paragraph list. Every case returns a reference to a static, either a
// section's own list or the cached start page, so text can join it without copying the list first.
const QStringList& paragraphs(HelpTopic topic) {
    // Declared before the switch, this static is built on the first call whatever the topic. Even
    // a first request for Backups therefore pays once for assembling the start page and the five
    // section lists it copies.
    static const QStringList start = startPage();
    // With no default label, a compiler's warning for an enumerator missing from the switch can
    // still fire; the return after the switch covers values outside the enum.
    switch (topic) {
    case HelpTopic::Start:
        return start;
    // Members and Lessons return the section list itself, the same paragraphs the start page
    // copied, so both pages show identical wording.
    case HelpTopic::Members:
        return memberArchive();
    case HelpTopic::CourseArchives:
        return courseArchives();
    case HelpTopic::Lessons:
        return lessonBooking();
    // From MemberExport on, each topic's list is used only by its own case; none of these six is
    // part of the start page.
    case HelpTopic::MemberExport:
        return memberExport();
    case HelpTopic::CourseExport:
        return courseExport();
    case HelpTopic::Deadlines:
        return deadlines();
    case HelpTopic::Backups:
        return backups();
    case HelpTopic::Privacy:
        return privacy();
    case HelpTopic::Attendance:
        return attendance();
    }
    // Reached only for a value outside the listed enumerators, such as an integer cast to
    // HelpTopic; such a value gets the start page text.
    return start;
}

} // namespace

namespace HelpTexts {

// Returns the heading shown for a topic, one literal per enumerator, and no two topics share a
// heading. A new HelpTopic needs a case here and in paragraphs, or it reaches the returns after
// the switches.
QString title(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::Start:
        return QStringLiteral("Uno sguardo a Velvanta");
    case HelpTopic::Members:
        return QStringLiteral("App Archivio Iscritti");
    case HelpTopic::CourseArchives:
        return QStringLiteral("Creazione e apertura archivi");
    case HelpTopic::Lessons:
        return QStringLiteral("App Prenotazione Lezioni");
    case HelpTopic::MemberExport:
        return QStringLiteral("Esportazione archivio iscritti in Microsoft Excel");
    case HelpTopic::CourseExport:
        return QStringLiteral("Esportazione archivio lezioni in Microsoft Excel");
    case HelpTopic::Deadlines:
        return QStringLiteral("Scadenze");
    case HelpTopic::Backups:
        return QStringLiteral("Copie di sicurezza");
    case HelpTopic::Privacy:
        return QStringLiteral("Protezione dei dati dei soci");
    case HelpTopic::Attendance:
        return QStringLiteral("Registro presenze e statistiche");
    }
    // A value outside the enumerators gets an empty heading.
    return {};
}

// Joins the topic's paragraphs with CR LF CR LF, a Windows-style blank line, with no separator
// before the first paragraph or after the last. For MemberExport, three paragraphs get two
// separators, adding eight characters; the start page's 35 paragraphs get 34. A new string is
// built on each call.
QString text(HelpTopic topic) {
    return paragraphs(topic).join(QStringLiteral("\r\n\r\n"));
}

} // namespace HelpTexts
