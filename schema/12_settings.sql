-- Shop settings, hot-key texts, code lists, the database version and the grade rates.
CREATE TABLE Tb_SystemConfig (
    Store_Name          varchar(100) DEFAULT '',
    Release_Div         integer DEFAULT 0,
    Release_Day         integer DEFAULT 3,
    Mileage_Div         integer DEFAULT 0,
    Mileage_Save_Div01  integer DEFAULT 0,
    Mileage_Save_Div02  integer DEFAULT 0,
    Cash_Save_Rate      real DEFAULT 10,
    Card_Save_Rate      real DEFAULT 0,
    Pay_Div             integer DEFAULT 1,
    Color_Choice_Div    integer DEFAULT 0,
    Pay_Alert01         integer DEFAULT 1,
    Pay_Alert02         integer DEFAULT 1,
    Tag_Div             integer DEFAULT 2,
    Brn                 varchar(10) DEFAULT '',
    Tag_Use_Div         integer DEFAULT 0,
    Tag_Dup_Div         integer DEFAULT 0,
    Screen_Design       integer DEFAULT 0,
    Search_Div          integer DEFAULT 0,
    CustomerName_Search integer DEFAULT 1,
    CustomerId_Search   integer DEFAULT 1,
    PhoneNo_Search      integer DEFAULT 1,
    Address_Search      integer DEFAULT 1,
    TagNo_Search        integer DEFAULT 1,
    LaundryIdx_Search   integer DEFAULT 1,
    Wadrobe_Count       integer DEFAULT 2000,
    Modify_Time         varchar(23) DEFAULT '',
    Modify_Id           varchar(20) DEFAULT ''
);

CREATE TABLE Tb_HotKey (
    Slot_No    INTEGER PRIMARY KEY,
    Slot_Text  varchar(100) DEFAULT '',
    Reg_Time   varchar(23) DEFAULT '',
    Reg_Id     varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Code_Group (
    Group_Code   varchar(2) NOT NULL PRIMARY KEY,
    Group_Name   varchar(100) DEFAULT '',
    Comment      varchar(500) DEFAULT '',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);

CREATE TABLE Tb_Code (
    Group_Code   varchar(2) NOT NULL,
    Code         varchar(3) DEFAULT '',
    Code_Name    varchar(100) DEFAULT '',
    Sort_Seq     integer DEFAULT 0,
    Comment      varchar(500) DEFAULT '',
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT '',
    PRIMARY KEY (Group_Code, Code)
);

CREATE TABLE Tb_Version (
    Database_Version integer DEFAULT 1
);

-- Percent of the normal price per price grade 0 to 5.
CREATE TABLE Tb_Service_Rate (
    Rate00       numeric DEFAULT 100,
    Rate01       numeric DEFAULT 150,
    Rate02       numeric DEFAULT 200,
    Rate03       numeric DEFAULT 70,
    Rate04       numeric DEFAULT 0,
    Rate05       numeric DEFAULT 0,
    Reg_Time     varchar(23) DEFAULT '',
    Modify_Time  varchar(23) DEFAULT '',
    Modify_Id    varchar(20) DEFAULT ''
);
